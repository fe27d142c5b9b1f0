// The top pin: the viewport's top gap in canvas units, added to the anchored position.
#include "platform/ui/screen_top_pin.h"

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pm {

float ScreenTopPin::gap() const
{
    const Canvas* c = canvas();
    if (!c) return 0;
    const float scale = c->rootCanvas().scaleFactor();
    return scale > 0 ? engine().viewport().y / scale : 0;
}

void ScreenTopPin::apply()
{
    const float lift = gap();
    if (lift == m_applied) return;
    RectTransform& rt = rectTransform();
    Vec2 p = rt.anchoredPosition();
    p.y += lift - m_applied;
    rt.setAnchoredPosition(p);
    m_applied = lift;
}

void ScreenTopPin::onDisable()
{
    // Hidden, the rectangle goes back to where its layout put it.
    RectTransform& rt = rectTransform();
    Vec2 p = rt.anchoredPosition();
    p.y -= m_applied;
    rt.setAnchoredPosition(p);
    m_applied = 0;
}

} // namespace pm
