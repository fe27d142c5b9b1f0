// Row and column placement.
#include "platform/ui/linear_layout_group.h"

#include <algorithm>

#include "platform/ui/ui_math.h"

namespace pm {

using namespace ui_math;

Vec2 LinearLayoutGroup::childSize(RectTransform& child) const
{
    const Vec2 own = child.rect().size();
    if (!m_control[0] && !m_control[1]) return own;
    const Vec2 preferred = preferredSizeOf(child);
    return {m_control[0] ? preferred.x : own.x, m_control[1] ? preferred.y : own.y};
}

Vec2 LinearLayoutGroup::preferredSize()
{
    const int main = m_axis, cross = 1 - m_axis;
    const std::vector<RectTransform*>& children = layoutChildren();
    float along = 0, across = 0;
    for (RectTransform* c : children)
    {
        const Vec2 s = childSize(*c);
        along += get(s, main);
        across = std::max(across, get(s, cross));
    }
    if (!children.empty()) along += m_spacing * static_cast<float>(children.size() - 1);
    Vec2 size;
    set(size, main, along);
    set(size, cross, across);
    return size + Vec2{padding().horizontal(), padding().vertical()};
}

void LinearLayoutGroup::layOut()
{
    const std::vector<RectTransform*>& children = layoutChildren();
    if (children.empty()) return;
    const int main = m_axis, cross = 1 - m_axis;
    const Rect area = rectTransform().rect();
    const Vec2 pad{padding().horizontal(), padding().vertical()};
    const Vec2 available = area.size() - pad;
    const Vec2 padStart{padding().left, padding().top};
    const Vec2 align = alignmentFraction(childAlignment());
    const auto n = static_cast<float>(children.size());

    float total = m_spacing * (n - 1);
    for (RectTransform* c : children)
        total += get(childSize(*c), main);
    const float spare = get(available, main) - total;
    const float slotExtra = m_expand[main] && spare > 0 ? spare / n : 0;
    // Force-expand fills the row, so only without it does the block move by the alignment.
    float pos = get(padStart, main) + (slotExtra > 0 ? 0 : spare * get(align, main));

    for (RectTransform* c : children)
    {
        Vec2 size = childSize(*c);
        float slot = get(size, main) + slotExtra;
        if (m_control[main]) set(size, main, slot);
        if (m_control[cross] && m_expand[cross]) set(size, cross, get(available, cross));
        Vec2 inset;
        set(inset, main, pos + (slot - get(size, main)) * get(align, main));
        set(inset, cross,
            get(padStart, cross) + (get(available, cross) - get(size, cross)) * get(align, cross));
        place(*c, inset, size);
        pos += slot + m_spacing;
    }
}

} // namespace pm
