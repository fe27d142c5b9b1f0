// A push button: a click (touch down and up on it) calls its onClick listeners, when it
// is interactable.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace pm {

class Button : public Behaviour<Button, Selectable>
{
public:
    UiEvent<>& onClick() { return m_onClick; }

    void onPointerClick(const PointerEvent&) override;

private:
    UiEvent<> m_onClick;
};

} // namespace pm
