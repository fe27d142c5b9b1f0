// An on/off control: a click flips it and calls onValueChanged(isOn). In a toggle group
// at most one is on (exactly one unless the group allows switching off). Its checkmark
// graphic, when set, is enabled while it is on.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace pm {

class ToggleGroup;

class Toggle : public Behaviour<Toggle, Selectable>
{
public:
    // On by default.
    bool isOn() const { return m_isOn; }
    void setIsOn(bool on) { set(on, true); }
    // As setIsOn, without calling the listeners (group rules still apply).
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    // Called with the new value after every change.
    UiEvent<bool>& onValueChanged() { return m_onValueChanged; }

    // The group this toggle is exclusive in; may be empty.
    ToggleGroup* group() const { return m_group.get(); }
    void setGroup(ToggleGroup* group);
    // The checkmark; may be empty.
    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(Graphic* checkmark);

    void onPointerClick(const PointerEvent&) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();
    ToggleGroup* activeGroup() const;

    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
    UiEvent<bool> m_onValueChanged;
    bool m_isOn = true;
};

} // namespace pm
