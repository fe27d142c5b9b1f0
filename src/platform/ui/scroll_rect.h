// A scrolling view: content larger than its viewport, positioned by normalised scroll
// positions (vertical 1 = top shown, 0 = bottom; horizontal 0 = left, 1 = right).
// Setting a position moves the content. A finger that goes down on a hittable graphic of
// this view (the top-most hit under it) drags the content (past a few pixels its lift no longer clicks what
// it went down on), and the mouse wheel over the viewport scrolls it; both stop at the edges. Inertia and
// elastic edges are not here yet.
#pragma once

#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/raycast_result.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_component.h"
#include "platform/ui/ui_event.h"

namespace pm {

class ScrollRect : public Behaviour<ScrollRect, UiComponent>
{
public:
    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* content) { m_content = content; }
    // The visible window; this object's rectangle when not set.
    RectTransform* viewport() const { return m_viewport.get(); }
    void setViewport(RectTransform* viewport) { m_viewport = viewport; }
    // Which directions a drag may scroll.
    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool on) { m_horizontal = on; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool on) { m_vertical = on; }

    // 0..1 over the content's hidden length. Content smaller than the viewport is aligned
    // instead (1 = top or right edges together); exactly the viewport's size reads 0.
    float horizontalNormalizedPosition();
    void setHorizontalNormalizedPosition(float value) { setNormalized(0, value); }
    float verticalNormalizedPosition();
    void setVerticalNormalizedPosition(float value) { setNormalized(1, value); }
    Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

    // Called with the normalised position after it is set.
    UiEvent<Vec2>& onValueChanged() { return m_onValueChanged; }

    // Canvas units the content moves per notch of the mouse wheel.
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void setScrollSensitivity(float units) { m_scrollSensitivity = units; }
    // Screen pixels a finger moves before its touch is a drag rather than a tap.
    static constexpr float kDragThreshold = 10;

protected:
    void update() override;
    void onDisable() override { m_dragFinger = -1; }

private:
    // Moves the content by `canvasUnits` along `axis` (the way a finger drags it), stopping at the edges.
    void scrollBy(int axis, float canvasUnits);
    bool inView(Vec2 screen, Vec2& canvasPoint) const;
    // Whether the top-most UI hit at `screen` is this view or something inside it.
    bool hitsThisView(Vec2 screen);

    RectTransform& view() const;
    float normalized(int axis);
    void setNormalized(int axis, float value);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    UiEvent<Vec2> m_onValueChanged;
    float m_scrollSensitivity = 120;
    int m_dragFinger = -1; // the finger dragging the content, -1 for none
    bool m_dragging = false;
    Vec2 m_pressScreen;
    Vec2 m_lastCanvas;
    std::vector<RaycastResult> m_hits; // scratch for hitsThisView
};

} // namespace pm
