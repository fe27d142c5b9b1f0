// Interactable state through canvas groups, and the pressed flag.
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace pm {

bool Selectable::isInteractable() const
{
    return m_interactable && isActiveAndEnabled() && CanvasGroup::stateAt(gameObject()).interactable;
}

void Selectable::onPointerDown(const PointerEvent&)
{
    m_pressed = isInteractable();
}

void Selectable::onPointerUp(const PointerEvent&)
{
    m_pressed = false;
}

} // namespace pm
