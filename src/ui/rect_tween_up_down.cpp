// The bob of a UI element: a sine of game time about its first-frame rest position.
#include "ui/rect_tween_up_down.h"

#include <cmath>

#include "platform/scene/engine.h"

void RectTweenUpDown::start()
{
    if (pm::RectTransform* rt = m_RectTransform.get()) m_NormalPos = rt->anchoredPosition();
    apply();
    m_isInit = true;
}

void RectTweenUpDown::onEnable()
{
    // Shown again: back on the swing at once, about the rest taken on the first frame (not
    // about wherever the element was left).
    if (m_isInit) apply();
}

float RectTweenUpDown::getSin() const
{
    return std::sin(static_cast<float>(engine().time().time()) * m_amplitude) * m_magnitude;
}

void RectTweenUpDown::apply()
{
    if (pm::RectTransform* rt = m_RectTransform.get())
        rt->setAnchoredPosition({m_NormalPos.x, m_NormalPos.y + getSin()});
}
