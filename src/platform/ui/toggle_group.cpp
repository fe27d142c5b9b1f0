// Toggle group membership and exclusivity.
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace pm {

void ToggleGroup::join(Toggle& t)
{
    // A toggle already in the list may join again, and a second entry would be counted twice by
    // memberCount().
    const bool member =
        std::any_of(m_toggles.begin(), m_toggles.end(), [&](const Ref<Toggle>& r) { return r == &t; });
    if (!member) m_toggles.emplace_back(&t);
    // The newcomer wins: if A is on and B joins while on, A is switched off and its listeners are
    // called. Toggles start on, so among several joining in turn with that default the last one
    // stays on.
    if (t.isOn() && isActiveAndEnabled()) turnOffOthers(t, true);
}

void ToggleGroup::leave(Toggle& t)
{
    // Also sweeps out references whose toggle no longer exists.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& r) { return !r || r == &t; });
}

size_t ToggleGroup::memberCount() const
{
    return static_cast<size_t>(std::count_if(m_toggles.begin(), m_toggles.end(),
                                             [](const Ref<Toggle>& r) { return static_cast<bool>(r); }));
}

bool ToggleGroup::anyTogglesOn() const
{
    return activeToggle() != nullptr;
}

Toggle* ToggleGroup::activeToggle() const
{
    // Members are kept in joining order, so if several are on, the earliest to join is returned.
    for (const Ref<Toggle>& r : m_toggles)
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

bool ToggleGroup::anyOtherOn(const Toggle& self) const
{
    for (const Ref<Toggle>& r : m_toggles)
        if (Toggle* t = r.get(); t && t != &self && t->isOn()) return true;
    return false;
}

void ToggleGroup::turnOffOthers(const Toggle& on, bool notify)
{
    // Index loop: a listener may make toggles join or leave.
    for (size_t i = 0; i < m_toggles.size(); ++i)
    {
        Toggle* t = m_toggles[i].get();
        if (!t || t == &on || !t->m_isOn) continue;
        // The flag and checkmark change before the listener runs, so it sees this toggle's
        // finished state.
        t->m_isOn = false;
        t->showGraphic();
        if (notify) t->m_onValueChanged.invoke(false);
    }
}

void ToggleGroup::setAllTogglesOff(bool notify)
{
    for (size_t i = 0; i < m_toggles.size(); ++i)
    {
        Toggle* t = m_toggles[i].get();
        if (!t || !t->m_isOn) continue;
        // Written directly rather than through Toggle::set(), whose rule keeps the last toggle on;
        // this can therefore leave none on even when allowSwitchOff() is false.
        t->m_isOn = false;
        t->showGraphic();
        if (notify) t->m_onValueChanged.invoke(false);
    }
}

} // namespace pm
