// Normalised scroll positions from and to the content's place in the viewport.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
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

// [SECTION] dragging and the wheel

bool ScrollRect::inView(Vec2 screen, Vec2& canvasPoint) const
{
    const Canvas* canvas = view().rootCanvas();
    if (!canvas) return false;
    canvasPoint = canvas->screenToCanvasPoint(screen);
    return view().canvasRect().contains(canvasPoint);
}

bool ScrollRect::hitsThisView(Vec2 screen)
{
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    events->raycastAll(screen, m_hits);
    if (m_hits.empty()) return false;
    for (const Transform* t = &m_hits.front().gameObject->transform(); t; t = t->parent())
        if (t == &transform()) return true;
    return false;
}

void ScrollRect::scrollBy(int axis, float canvasUnits)
{
    RectTransform* content = m_content.get();
    if (!content || canvasUnits == 0) return;
    UiRegistry::of(engine()).updateLayouts();
    const float hidden = get(content->canvasRect().size(), axis) - get(view().canvasRect().size(), axis);
    if (hidden <= 0) return; // all of it shows: nothing to scroll
    // Content moving up (or right) by d shows what lies below (or right): the position falls by d / hidden.
    setNormalized(axis, normalized(axis) - canvasUnits / hidden);
}

void ScrollRect::update()
{
    const Input& input = engine().input();
    Vec2 canvasPoint;
    for (const Touch& t : input.touches())
    {
        if (t.phase == TouchPhase::Began && m_dragFinger < 0 && inView(t.position, canvasPoint) &&
            hitsThisView(t.position))
        {
            m_dragFinger = t.fingerId;
            m_dragging = false;
            m_pressScreen = t.position;
            m_lastCanvas = canvasPoint;
            continue;
        }
        if (t.fingerId != m_dragFinger) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
        {
            m_dragFinger = -1;
            continue;
        }
        if (t.phase != TouchPhase::Moved) continue;
        // Until the threshold is passed the press point stays the reference, so the content
        // then catches up with the finger in one step and follows it from there.
        if (!m_dragging && (t.position - m_pressScreen).length() > kDragThreshold)
        {
            m_dragging = true;
            if (EventSystem* events = EventSystem::current()) events->cancelClick(t.fingerId);
        }
        const Canvas* canvas = view().rootCanvas();
        if (!canvas || !m_dragging) continue;
        const Vec2 now = canvas->screenToCanvasPoint(t.position);
        if (m_vertical) scrollBy(1, now.y - m_lastCanvas.y);
        if (m_horizontal) scrollBy(0, now.x - m_lastCanvas.x);
        m_lastCanvas = now;
    }

    const Vec2 wheel = input.scrollDelta();
    if ((wheel.x != 0 || wheel.y != 0) && inView(input.scrollPosition(), canvasPoint) &&
        hitsThisView(input.scrollPosition()))
    {
        // The wheel turned away from the player shows what lies above: the content moves down.
        if (m_vertical) scrollBy(1, -wheel.y * m_scrollSensitivity);
        if (m_horizontal) scrollBy(0, -wheel.x * m_scrollSensitivity);
    }
}

} // namespace pm
