// Content size fitting.
#include "platform/ui/content_size_fitter.h"

#include "platform/scene/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace pm {

// An enabled layout group settles both axes; the LayoutElement is asked only without one.
Vec2 ContentSizeFitter::wanted()
{
    RectTransform& rt = rectTransform();
    if (auto* group = gameObject().getComponent<LayoutGroup>(); group && group->enabled())
        return group->preferredSize();
    // Starting from the present size leaves an axis with a negative preference as it is: a 100x50
    // rectangle with preferences 200 and -1 wants 200x50.
    Vec2 size = rt.rect().size();
    if (const auto* e = gameObject().getComponent<LayoutElement>(); e && e->enabled())
    {
        if (e->preferredWidth() >= 0) size.x = e->preferredWidth();
        if (e->preferredHeight() >= 0) size.y = e->preferredHeight();
    }
    return size;
}

void ContentSizeFitter::fingerprint(LayoutFingerprint& fp)
{
    // Both the wanted and the actual size go in, so a resize from outside changes the fingerprint
    // as well as new content does.
    fp.add(wanted());
    fp.add(rectTransform().rect().size());
}

void ContentSizeFitter::layOut()
{
    RectTransform& rt = rectTransform();
    const Vec2 size = wanted();
    // Each axis is fitted on its own, and a size that already matches is not written again.
    if (m_fit[0] == FitMode::PreferredSize && rt.rect().width != size.x)
        rt.setSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    if (m_fit[1] == FitMode::PreferredSize && rt.rect().height != size.y)
        rt.setSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

} // namespace pm
