// A scrolling view: content larger than its viewport, positioned by normalised scroll
// positions (vertical 1 = top shown, 0 = bottom; horizontal 0 = left, 1 = right).
// Setting a position moves the content. A finger (or the mouse) that goes down inside the view
// and moves past a small threshold drags the content along its scroll directions, and that
// press no longer clicks what it started on; the mouse wheel over the view scrolls it. The
// content stops at its ends (no inertia, no elastic edges).
#pragma once

#include "platform/scene/object.h"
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

    // Canvas units one wheel notch scrolls.
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void setScrollSensitivity(float units) { m_scrollSensitivity = units; }
    // Pixels a finger moves before its press becomes a drag, when no event system says
    // otherwise (its pixelDragThreshold).
    static constexpr float kDragThreshold = 10;

    // Called with the normalised position after it is set.
    UiEvent<Vec2>& onValueChanged() { return m_onValueChanged; }

protected:
    void onDisable() override { m_dragFinger = -1; }
    void update() override;

private:
    RectTransform& view() const;
    // Moves the content by `canvasDelta` (canvas units) along the enabled directions and
    // keeps it within its ends.
    void scrollBy(Vec2 canvasDelta);
    float normalized(int axis);
    void setNormalized(int axis, float value);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    UiEvent<Vec2> m_onValueChanged;
    float m_scrollSensitivity = 120;
    int m_dragFinger = -1; // the finger pressing in the view, or -1
    bool m_dragging = false;
    Vec2 m_pressPoint; // screen pixels
    Vec2 m_lastPoint;
};

} // namespace pm
