// Toggle state, its group's exclusivity, and the checkmark.
#include "platform/ui/toggle.h"

#include "platform/ui/toggle_group.h"

namespace pm {

ToggleGroup* Toggle::activeGroup() const
{
    ToggleGroup* g = m_group.get();
    // A group counts only while both it and this toggle are active and enabled; otherwise set()
    // treats the toggle as ungrouped.
    return g && g->isActiveAndEnabled() && isActiveAndEnabled() ? g : nullptr;
}

void Toggle::set(bool on, bool notify)
{
    if (on == m_isOn) return;
    ToggleGroup* g = activeGroup();
    // A refused switch-off returns before the state, the checkmark or the listeners are touched.
    if (g && !on && !g->allowSwitchOff() && !g->anyOtherOn(*this)) return; // the last one on stays on
    m_isOn = on;
    showGraphic();
    // This toggle is already on here, so with A on and B clicked, A's listeners hear false first,
    // see B on, and then B's hear true.
    if (on && g) g->turnOffOthers(*this, notify);
    if (notify) m_onValueChanged.invoke(m_isOn);
}

void Toggle::showGraphic()
{
    if (Graphic* g = m_graphic.get()) g->setEnabled(m_isOn);
}

void Toggle::setGraphic(Graphic* checkmark)
{
    m_graphic = checkmark;
    showGraphic();
}

void Toggle::setGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.get()) old->leave(*this);
    m_group = group;
    // An inactive toggle only remembers the group; onEnable joins it later.
    if (group && isActiveAndEnabled()) group->join(*this);
}

void Toggle::onEnable()
{
    if (ToggleGroup* g = m_group.get()) g->join(*this);
}

void Toggle::onDisable()
{
    Selectable::onDisable();
    if (ToggleGroup* g = m_group.get()) g->leave(*this);
}

void Toggle::onPointerClick(const PointerEvent&)
{
    if (isInteractable()) set(!m_isOn, true);
}

} // namespace pm
