// Button clicks.
#include "platform/ui/button.h"

namespace pm {

void Button::onPointerClick(const PointerEvent&)
{
    if (isInteractable()) m_onClick.invoke();
}

} // namespace pm
