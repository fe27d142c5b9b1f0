// Grid shape and cell placement.
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace pm {

namespace {
// Rounds up for a positive `a` and `b`: 7 cells in lines of 3 give 9 / 3 = 3 lines.
int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}
} // namespace

// `perLine` is the line length before shrinking, and the child's index is divided by it; `columns`
// and `rows` are only what is occupied.
GridLayoutGroup::Shape GridLayoutGroup::shape(int count, float width) const
{
    // An empty group counts as one cell, which keeps the divisors below from reaching zero.
    const int n = std::max(count, 1);
    int columns = 1, rows = 1;
    switch (m_constraint)
    {
    case GridConstraint::FixedColumnCount:
        columns = m_constraintCount;
        rows = ceilDiv(n, columns);
        break;
    case GridConstraint::FixedRowCount:
        rows = m_constraintCount;
        columns = ceilDiv(n, rows);
        break;
    case GridConstraint::Flexible: {
        // As many columns as fit; the small slack keeps an exact fit from losing a column.
        const float inner = width - padding().horizontal() + m_spacing.x + 0.001f;
        // The last column needs no spacing after it, so `inner` has one extra. Width 320 without
        // padding, cells of 100 and spacing 10 give 330.001 / 110, so 3 columns.
        const float step = m_cellSize.x + m_spacing.x;
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor(inner / step))) : 1;
        rows = ceilDiv(n, columns);
        break;
    }
    }
    // The block shrinks to the cells the children occupy.
    if (m_startAxis == GridAxis::Horizontal)
        return {std::min(columns, n), std::min(rows, ceilDiv(n, columns)), columns};
    // Filling by columns can use fewer than the constraint allows: 4 children with 3 fixed columns
    // make 2 rows, and 2 per column fill just 2 columns.
    return {std::min(columns, ceilDiv(n, rows)), std::min(rows, n), rows};
}

Vec2 GridLayoutGroup::preferredSize()
{
    const int count = static_cast<int>(layoutChildren().size());
    const Vec2 pad{padding().horizontal(), padding().vertical()};
    if (count == 0) return pad;
    return pad + blockSize(shape(count, rectTransform().rect().width));
}

Vec2 GridLayoutGroup::blockSize(const Shape& s) const
{
    return {static_cast<float>(s.columns) * m_cellSize.x + static_cast<float>(s.columns - 1) * m_spacing.x,
            static_cast<float>(s.rows) * m_cellSize.y + static_cast<float>(s.rows - 1) * m_spacing.y};
}

void GridLayoutGroup::layOut()
{
    const std::vector<RectTransform*>& children = layoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Rect area = rectTransform().rect();
    const Shape s = shape(count, area.width);
    const Vec2 block = blockSize(s);
    const Vec2 free{area.width - padding().horizontal() - block.x,
                    area.height - padding().vertical() - block.y};
    const Vec2 align = alignmentFraction(childAlignment());
    // `free` is negative when the block is larger than the padded area; a nonzero fraction then
    // moves the start back past the padding.
    const Vec2 start{padding().left + free.x * align.x, padding().top + free.y * align.y};

    const bool fromRight = m_startCorner == GridCorner::UpperRight || m_startCorner == GridCorner::LowerRight;
    const bool fromBottom = m_startCorner == GridCorner::LowerLeft || m_startCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i)
    {
        // With 3 per line, child 5 lands in column 2, row 1 when filling rows, and in column 1,
        // row 2 when filling columns.
        int column = m_startAxis == GridAxis::Horizontal ? i % s.perLine : i / s.perLine;
        int row = m_startAxis == GridAxis::Horizontal ? i / s.perLine : i % s.perLine;
        // Mirrors within the occupied block, so with 3 columns used the first child goes to column
        // 2.
        if (fromRight) column = s.columns - 1 - column;
        if (fromBottom) row = s.rows - 1 - row;
        const Vec2 inset{start.x + static_cast<float>(column) * (m_cellSize.x + m_spacing.x),
                         start.y + static_cast<float>(row) * (m_cellSize.y + m_spacing.y)};
        place(*children[static_cast<size_t>(i)], inset, m_cellSize);
    }
}

} // namespace pm
