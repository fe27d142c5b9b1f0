// A scrolling view: content larger than its viewport, positioned by normalised scroll
// positions (vertical 1 = top shown, 0 = bottom; horizontal 0 = left, 1 = right).
// Setting a position moves the content. Dragging, inertia and elastic edges are not here yet.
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

    // Called with the normalised position after it is set.
    UiEvent<Vec2>& onValueChanged() { return m_onValueChanged; }

private:
    RectTransform& view() const;
    float normalized(int axis);
    void setNormalized(int axis, float value);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    UiEvent<Vec2> m_onValueChanged;
};

} // namespace pm
