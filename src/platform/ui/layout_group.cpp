// Which children a layout group places, what it watches, and how it places one.
#include "platform/ui/layout_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_type_cache.h"

namespace pm {

namespace {
// Looks at the child's own active flag, not its ancestors'. A disabled LayoutElement cannot take
// the child out.
bool takesPart(const GameObject& child)
{
    if (!child.activeSelf() || child.isDestroyPending()) return false;
    const auto* e = static_cast<const LayoutElement*>(ui_types::findRole(child, UiRole::LayoutElement));
    return !(e && e->enabled() && e->ignoreLayout());
}
} // namespace

// Refills one member list on each call, so a reference kept from an earlier call sees the new
// contents. Children without a RectTransform are skipped.
const std::vector<RectTransform*>& LayoutGroup::layoutChildren()
{
    m_children.clear();
    const GameObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i)
    {
        const GameObject& child = self.child(i);
        if (!takesPart(child)) continue;
        if (RectTransform* rt = ui_types::asRect(child.transform())) m_children.push_back(rt);
    }
    return m_children;
}

// Later sources win, and the element overrides each axis separately: a nested group of 300 by 80
// with preferred width 200 and height unset gives 200 by 80.
Vec2 LayoutGroup::preferredSizeOf(RectTransform& child)
{
    Vec2 size = child.rect().size();
    const GameObject& o = child.gameObject();
    if (auto* group = o.getComponent<LayoutGroup>(); group && group->enabled()) size = group->preferredSize();
    if (const auto* e = o.getComponent<LayoutElement>(); e && e->enabled())
    {
        if (e->preferredWidth() >= 0) size.x = e->preferredWidth();
        if (e->preferredHeight() >= 0) size.y = e->preferredHeight();
    }
    return size;
}

void LayoutGroup::fingerprint(LayoutFingerprint& fp)
{
    RectTransform& self = rectTransform();
    fp.add(self.rect());
    const GameObject& o = gameObject();
    fp.add(static_cast<uint64_t>(o.childCount()));
    for (size_t i = 0; i < o.childCount(); ++i)
    {
        const GameObject& child = o.child(i);
        // Slot and generation together identify the child, so a swap of siblings or a reused slot
        // changes the hash.
        fp.add(static_cast<uint64_t>(child.slotIndex()) << 32 | child.slotGeneration());
        // Children left out are hashed too, so switching one on or off triggers a layout.
        fp.add(takesPart(child));
        if (const RectTransform* rt = ui_types::asRect(child.transform()))
        {
            // The child's position is not hashed, so moving it by hand does not bring on a new
            // layout.
            fp.add(rt->sizeDelta());
            fp.add(rt->pivot());
            fp.add(rt->anchorMin());
            fp.add(rt->anchorMax());
        }
        const auto* e = static_cast<const LayoutElement*>(ui_types::findRole(child, UiRole::LayoutElement));
        if (e && e->enabled())
        {
            fp.add(e->preferredWidth());
            fp.add(e->preferredHeight());
        }
    }
}

void LayoutGroup::place(RectTransform& child, Vec2 inset, Vec2 size)
{
    const Rect area = rectTransform().rect();
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta(size);
    const Vec2 pivot = child.pivot();
    const Vec3 lp = child.localPosition();
    // The position is that of the pivot, with y pointing up. For xMin -100, yMax 50, inset 10 by
    // 10, size 40 by 20 and a centred pivot, it is (-70, 30).
    const Vec3 at{area.xMin() + inset.x + pivot.x * size.x, area.yMax() - inset.y - (1 - pivot.y) * size.y,
                  lp.z};
    if (at != lp) child.setLocalPosition(at);
}

} // namespace pm
