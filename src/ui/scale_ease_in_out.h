// Pulses its object's scale between 1 and 1 + amplitude while enabled (a perfect game's coin).
#pragma once

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

class ScaleEaseInOut : public pm::Behaviour<ScaleEaseInOut>
{
public:
    float m_magnitude = 1; // radians of the sine per second
    float m_amplitude = 0; // the swell above scale 1

    const char* typeName() const override { return "ScaleEaseInOut"; }

protected:
    void start() override { apply(); }
    void update() override { apply(); }

private:
    void apply()
    {
        const float t = static_cast<float>(engine().time().time());
        const float s = std::fabs(std::sin(t * m_magnitude) * m_amplitude) + 1;
        transform().setLocalScale({s, s, 0});
    }
};
