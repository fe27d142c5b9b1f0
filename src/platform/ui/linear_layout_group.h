// Lays children out in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup),
// first child at the left or top, `spacing` apart. Children keep their own size unless the
// group controls it (then they take their preferred size); force-expand shares spare room
// among the children's slots (a controlled child grows into its slot, others sit in it
// by the child alignment).
#pragma once

#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace pm {

class LinearLayoutGroup : public LayoutGroup
{
public:
    float spacing() const { return m_spacing; }
    void setSpacing(float s)
    {
        m_spacing = s;
        setDirty();
    }
    bool childControlWidth() const { return m_control[0]; }
    void setChildControlWidth(bool on)
    {
        m_control[0] = on;
        setDirty();
    }
    bool childControlHeight() const { return m_control[1]; }
    void setChildControlHeight(bool on)
    {
        m_control[1] = on;
        setDirty();
    }
    bool childForceExpandWidth() const { return m_expand[0]; }
    void setChildForceExpandWidth(bool on)
    {
        m_expand[0] = on;
        setDirty();
    }
    bool childForceExpandHeight() const { return m_expand[1]; }
    void setChildForceExpandHeight(bool on)
    {
        m_expand[1] = on;
        setDirty();
    }

    Vec2 preferredSize() override;

protected:
    explicit LinearLayoutGroup(RectAxis axis) : m_axis(axis == RectAxis::Horizontal ? 0 : 1) {}
    void layOut() override;

private:
    Vec2 childSize(RectTransform& child) const;

    int m_axis; // 0 = row, 1 = column
    float m_spacing = 0;
    bool m_control[2] = {false, false};
    bool m_expand[2] = {false, false};
};

class HorizontalLayoutGroup : public Behaviour<HorizontalLayoutGroup, LinearLayoutGroup>
{
public:
    HorizontalLayoutGroup() : Behaviour(RectAxis::Horizontal) {}
};

class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup, LinearLayoutGroup>
{
public:
    VerticalLayoutGroup() : Behaviour(RectAxis::Vertical) {}
};

} // namespace pm
