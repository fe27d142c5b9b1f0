// The rectangle of a UI object: anchors in the parent's rectangle, a pivot and a size, on
// top of the ordinary transform. localPosition stays the authority (the world maths read it);
// anchoredPosition is derived from it. Setters keep anchoredPosition and sizeDelta, and
// when this rectangle changes, child rectangles keep theirs, so anchors follow a resize.
#pragma once

#include <optional>

#include "platform/math/rect.h"
#include "platform/scene/transform.h"

namespace pm {

class Canvas;

enum class RectAxis
{
    Horizontal,
    Vertical
};
enum class RectEdge
{
    Left,
    Right,
    Top,
    Bottom
};

class RectTransform : public Behaviour<RectTransform, Transform>
{
public:
    // Fractions of the parent's rectangle: (0,0) lower-left, (1,1) upper-right.
    Vec2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    // The point the object is positioned, rotated and scaled about, as a fraction of its rectangle.
    Vec2 pivot() const { return m_pivot; }
    void setPivot(Vec2 v);

    // Pivot position relative to the anchors' reference point, in parent units.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    // Size beyond the span of the anchors: the size itself when the anchors meet.
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(Vec2 v);
    // Lower-left corner relative to the anchorMin point; upper-right relative to anchorMax.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);
    // Sets the size along one axis, keeping the anchors.
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    // Pins this rectangle to one edge of the parent at `inset` with `size` along that axis.
    void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Own rectangle in local units, relative to the pivot.
    Rect rect() const;
    // The rectangle this object has inside a parent rectangle of `parentSize`.
    Rect rectFor(Vec2 parentSize) const;
    // The parent's rectangle in its local units (empty at the origin without a rect parent).
    Rect parentRect() const;

    // The top-most canvas above (or on) this object, whose space the canvas points below use.
    Canvas* rootCanvas() const;
    // Canvas space: canvas units, origin at the root canvas's lower-left corner. Rotation about z
    // is honoured; tilt about x or y is not (the UI is flat).
    Vec2 localToCanvasPoint(Vec2 local) const;
    std::optional<Vec2> canvasToLocalPoint(Vec2 canvasPoint) const;
    // Axis-aligned bounds of this rectangle in canvas space (exact when not rotated).
    Rect canvasRect() const;
    // Screen pixels, origin top-left, as touches give them; nullopt without a canvas.
    std::optional<Vec2> screenToLocalPoint(Vec2 screen) const;
    bool containsScreenPoint(Vec2 screen) const;

    const char* typeName() const override { return "RectTransform"; }

private:
    Vec2 anchorReference(const Rect& parent) const;
    void setLocalXY(Vec2 p);
    // Runs `change` on the anchors, pivot or size, keeping anchoredPosition and the children's.
    template <class F> void changeRect(F&& change);
    void keepChildrenAnchored(const Rect& oldRect);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
};

} // namespace pm
