// Normalised scroll positions from and to the content's place in the viewport.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_math.h"
#include "platform/ui/ui_registry.h"

namespace pm {

using namespace ui_math;

RectTransform& ScrollRect::view() const
{
    RectTransform* v = m_viewport.get();
    return v ? *v : rectTransform();
}

float ScrollRect::horizontalNormalizedPosition()
{
    return normalized(0);
}
float ScrollRect::verticalNormalizedPosition()
{
    return normalized(1);
}

float ScrollRect::normalized(int axis)
{
    RectTransform* content = m_content.get();
    if (!content) return 0;
    UiRegistry::of(engine()).updateLayouts();
    // Both rectangles in canvas space, so the content may sit anywhere below the viewport.
    const Rect c = content->canvasRect();
    const Rect v = view().canvasRect();
    const float cMin = get(minCorner(c), axis), vMin = get(minCorner(v), axis);
    const float hidden = get(c.size(), axis) - get(v.size(), axis);
    // Content smaller than the view still reads back what the setter placed (hidden < 0).
    if (std::fabs(hidden) < 1e-4f) return 0;
    return (vMin - cMin) / hidden;
}

void ScrollRect::setNormalized(int axis, float value)
{
    RectTransform* content = m_content.get();
    if (!content) return;
    UiRegistry::of(engine()).updateLayouts();
    value = std::clamp(value, 0.0f, 1.0f);
    const Rect c = content->canvasRect();
    const Rect v = view().canvasRect();
    const float hidden = get(c.size(), axis) - get(v.size(), axis);
    const float targetMin = get(minCorner(v), axis) - value * hidden;
    const float moveCanvas = targetMin - get(minCorner(c), axis);
    // Canvas units to the content's parent units: the parent's scale in canvas space.
    float parentScale = 1;
    if (const Transform* p = content->parent())
        if (const auto* prt = dynamic_cast<const RectTransform*>(p))
        {
            Vec2 unit;
            set(unit, axis, 1);
            const Vec2 d = prt->localToCanvasPoint(unit) - prt->localToCanvasPoint({0, 0});
            parentScale = d.length();
        }
    if (parentScale <= 0) return;
    Vec3 lp = content->localPosition();
    if (axis == 0)
        lp.x += moveCanvas / parentScale;
    else
        lp.y += moveCanvas / parentScale;
    content->setLocalPosition(lp);
    m_onValueChanged.invoke(Vec2{normalized(0), normalized(1)});
}

void ScrollRect::scrollBy(Vec2 canvasDelta)
{
    RectTransform* content = m_content.get();
    if (!content) return;
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!(axis == 0 ? m_horizontal : m_vertical)) continue;
        const float d = get(canvasDelta, axis);
        if (d == 0) continue;
        UiRegistry::of(engine()).updateLayouts();
        const Rect c = content->canvasRect();
        const Rect v = view().canvasRect();
        const float hidden = get(c.size(), axis) - get(v.size(), axis);
        if (hidden <= 0) continue; // nothing hidden: nothing to scroll
        // The content's lower edge moves by d; as a normalised position that is -d / hidden.
        setNormalized(axis, normalized(axis) - d / hidden);
    }
}

void ScrollRect::update()
{
    const Input& input = engine().input();
    RectTransform& v = view();
    if (input.scrollDelta() != 0 && v.containsScreenPoint(input.scrollPosition()))
        // The wheel turned away from the player shows what is above: the content moves down.
        scrollBy({0, -input.scrollDelta() * m_scrollSensitivity});

    for (const Touch& t : input.touches())
    {
        if (t.phase == TouchPhase::Began && m_dragFinger < 0 && v.containsScreenPoint(t.position))
        {
            m_dragFinger = t.fingerId;
            m_dragging = false;
            m_pressPoint = m_lastPoint = t.position;
            continue;
        }
        if (t.fingerId != m_dragFinger) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
        {
            m_dragFinger = -1;
            m_dragging = false;
            continue;
        }
        EventSystem* events = UiRegistry::of(engine()).currentEventSystem();
        const float threshold = events ? static_cast<float>(events->pixelDragThreshold()) : kDragThreshold;
        if (!m_dragging && (t.position - m_pressPoint).length() >= threshold)
        {
            m_dragging = true;
            if (events) events->cancelClick(t.fingerId);
        }
        if (m_dragging)
        {
            const std::optional<Vec2> from = v.screenToLocalPoint(m_lastPoint);
            const std::optional<Vec2> to = v.screenToLocalPoint(t.position);
            if (from && to)
            {
                // Local units of the view to canvas units.
                const Vec2 delta = v.localToCanvasPoint(*to) - v.localToCanvasPoint(*from);
                scrollBy(delta);
            }
        }
        m_lastPoint = t.position;
    }
}

} // namespace pm
