// The per-type answers of the UI's type tests.
#include "platform/ui/ui_type_cache.h"

#include <array>
#include <cstdint>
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

// An open-addressed table keyed by the type_info's address: a hit test asks about every
// component of every object it visits, so a lookup is a hash and usually one compare.
constexpr size_t kSlots = 128; // a power of two, well above the types a UI uses
constexpr size_t kMaxCached = kSlots / 2;
thread_local std::array<Entry, kSlots> t_entries{};
thread_local size_t t_count = 0;

size_t slotOf(const std::type_info* type)
{
    const auto bits = reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>((bits >> 4) ^ (bits >> 11)) & (kSlots - 1);
}

// A type seen for the first time: kept out of line so that the lookup below stays small.
[[gnu::noinline]] Entry classifyNew(const Component& c, const std::type_info* type, size_t slot)
{
    // The same type may have two type_info objects across shared libraries: that only costs a slot.
    const Entry e{type, dynamic_cast<const UiComponent*>(&c) != nullptr,
                  dynamic_cast<const RectTransform*>(&c) != nullptr};
    // Past half full the table stops growing, so probes stay short; later types are classified each time.
    if (t_count < kMaxCached)
    {
        t_entries[slot] = e;
        ++t_count;
    }
    return e;
}

Entry classify(const Component& c)
{
    const std::type_info* type = &typeid(c);
    for (size_t i = slotOf(type);; i = (i + 1) & (kSlots - 1))
    {
        const Entry& e = t_entries[i];
        if (e.type == type) return e;
        if (!e.type) return classifyNew(c, type, i);
    }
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
