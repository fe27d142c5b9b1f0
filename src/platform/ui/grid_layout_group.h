// Lays children out in a grid of equal cells, each child sized to the cell. Columns are
// fixed, rows are fixed, or as many columns fit the width (Flexible).
#pragma once

#include "platform/ui/layout_group.h"

namespace pm {

enum class GridCorner
{
    UpperLeft,
    UpperRight,
    LowerLeft,
    LowerRight
};
enum class GridAxis
{
    Horizontal,
    Vertical
};
enum class GridConstraint
{
    Flexible,
    FixedColumnCount,
    FixedRowCount
};

class GridLayoutGroup : public Behaviour<GridLayoutGroup, LayoutGroup>
{
public:
    Vec2 cellSize() const { return m_cellSize; }
    void setCellSize(Vec2 s)
    {
        m_cellSize = s;
        setDirty();
    }
    Vec2 spacing() const { return m_spacing; }
    void setSpacing(Vec2 s)
    {
        m_spacing = s;
        setDirty();
    }
    // The cell the first child takes.
    GridCorner startCorner() const { return m_startCorner; }
    void setStartCorner(GridCorner c)
    {
        m_startCorner = c;
        setDirty();
    }
    // Horizontal fills a row before the next; Vertical a column.
    GridAxis startAxis() const { return m_startAxis; }
    void setStartAxis(GridAxis a)
    {
        m_startAxis = a;
        setDirty();
    }
    GridConstraint constraint() const { return m_constraint; }
    void setConstraint(GridConstraint c)
    {
        m_constraint = c;
        setDirty();
    }
    // Columns or rows for the fixed constraints; at least 1.
    int constraintCount() const { return m_constraintCount; }
    void setConstraintCount(int n)
    {
        m_constraintCount = n < 1 ? 1 : n;
        setDirty();
    }

    // With the Flexible constraint the column count comes from the current width.
    Vec2 preferredSize() override;

protected:
    void layOut() override;

private:
    // The cells the children occupy: used columns and rows, and cells per line of the start axis.
    struct Shape
    {
        int columns, rows, perLine;
    };
    Shape shape(int count, float width) const;
    Vec2 blockSize(const Shape& s) const;

    Vec2 m_cellSize{100, 100};
    Vec2 m_spacing{0, 0};
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace pm
