// Base of the controls a touch can operate. A control is interactable when its own flag is
// on and no canvas group above says otherwise; a control that is not still takes the touch
// (its graphic blocks what lies below) but does nothing with it.
#pragma once

#include "platform/scene/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace pm {

class Selectable : public UiComponent, public PointerHandler
{
public:
    // The control's own switch.
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on) { m_interactable = on; }
    // Own flag, active and enabled, and every canvas group above interactable.
    bool isInteractable() const;
    // A finger is down on this control (for the renderer's pressed tint).
    bool isPressed() const { return m_pressed; }
    // The graphic that shows the control's state; may be empty.
    Graphic* targetGraphic() const { return m_targetGraphic.get(); }
    void setTargetGraphic(Graphic* g) { m_targetGraphic = g; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

protected:
    void onDisable() override { m_pressed = false; }

private:
    Ref<Graphic> m_targetGraphic;
    bool m_interactable = true;
    bool m_pressed = false;
};

} // namespace pm
