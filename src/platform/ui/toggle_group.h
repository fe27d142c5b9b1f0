// Keeps its toggles exclusive: turning one on turns the others off. Toggles join while
// they are active and enabled; a copied group starts empty and its copied toggles join it.
#pragma once

#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/ui_component.h"

namespace pm {

class Toggle;

class ToggleGroup : public Behaviour<ToggleGroup, UiComponent>
{
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Behaviour(o), m_allowSwitchOff(o.m_allowSwitchOff) {}

    // On: the toggle that is on may be switched off, leaving none on.
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void setAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
    bool anyTogglesOn() const;
    // The first member that is on, or nullptr.
    Toggle* activeToggle() const;
    void setAllTogglesOff(bool notify = true);
    size_t memberCount() const;

private:
    friend class Toggle;
    void join(Toggle& t);
    void leave(Toggle& t);
    bool anyOtherOn(const Toggle& t) const;
    void turnOffOthers(const Toggle& on, bool notify);

    std::vector<Ref<Toggle>> m_toggles;
    bool m_allowSwitchOff = false;
};

} // namespace pm
