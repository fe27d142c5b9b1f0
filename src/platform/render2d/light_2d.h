// A 2D light: a colour and how strongly it lights the sprites around it.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pm {

class Light2D : public Behaviour<Light2D>
{
public:
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    // Multiplier on the colour; 0 is off, 1 the colour as given.
    float intensity() const { return m_intensity; }
    void setIntensity(float intensity) { m_intensity = intensity < 0 ? 0 : intensity; }

    const char* typeName() const override { return "Light2D"; }

private:
    Color m_color = Color::white();
    float m_intensity = 1.0f;
};

} // namespace pm
