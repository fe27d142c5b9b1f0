// Base of everything the UI draws: a colour and whether it takes hits. Colour tweens drive it.
#pragma once

#include "platform/scene/color_target.h"
#include "platform/ui/ui_component.h"

namespace pm {

class Graphic : public UiComponent, public ColorTarget
{
public:
    // Tint multiplied into what is drawn; its alpha fades the graphic.
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    // Off: hit tests look through this graphic.
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool on) { m_raycastTarget = on; }

    // Colour alpha times the alpha of every canvas group above: what gets drawn.
    float drawAlpha() const;

    Color tweenColor() const override { return m_color; }
    void setTweenColor(Color c) override { m_color = c; }

protected:
    Graphic() : UiComponent(UiRole::Graphic) {}

private:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
};

} // namespace pm
