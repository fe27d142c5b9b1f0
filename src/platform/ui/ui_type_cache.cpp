// The per-type answers of the UI's type tests.
#include "platform/ui/ui_type_cache.h"

#include <array>
#include <typeinfo>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pm::ui_types {

namespace {
struct Entry
{
    const std::type_info* type;
    bool isUi;
    bool isRect;
};

constexpr int kCachedTypes = 64;
thread_local std::array<Entry, kCachedTypes> t_entries;
thread_local int t_count = 0;

Entry classify(const Component& c)
{
    const std::type_info* type = &typeid(c);
    for (int i = 0; i < t_count; ++i)
        if (t_entries[static_cast<size_t>(i)].type == type) return t_entries[static_cast<size_t>(i)];
    // The same type may have two type_info objects across shared libraries: that only costs a slot.
    const Entry e{type, dynamic_cast<const UiComponent*>(&c) != nullptr,
                  dynamic_cast<const RectTransform*>(&c) != nullptr};
    if (t_count < kCachedTypes) t_entries[static_cast<size_t>(t_count++)] = e;
    return e;
}
} // namespace

// Component is a non-virtual base of both, so once the dynamic type is known to derive from
// them a static_cast is exact.
UiComponent* asUiComponent(Component& c)
{
    return classify(c).isUi ? static_cast<UiComponent*>(&c) : nullptr;
}

const UiComponent* asUiComponent(const Component& c)
{
    return classify(c).isUi ? static_cast<const UiComponent*>(&c) : nullptr;
}

RectTransform* asRect(Transform& t)
{
    return classify(t).isRect ? static_cast<RectTransform*>(&t) : nullptr;
}

const RectTransform* asRect(const Transform& t)
{
    return classify(t).isRect ? static_cast<const RectTransform*>(&t) : nullptr;
}

UiComponent* findRole(const GameObject& o, UiRole role)
{
    for (size_t i = 1; i < o.componentCount(); ++i)
        if (UiComponent* ui = asUiComponent(o.componentAt(i)); ui && ui->uiRole() == role) return ui;
    return nullptr;
}

} // namespace pm::ui_types
