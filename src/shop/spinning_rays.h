// Turns its object slowly about z while it shows: the sun rays behind a revealed item.
#pragma once

#include "platform/math/quat.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

class SpinningRays : public pm::Behaviour<SpinningRays>
{
public:
    float m_degreesPerSecond = 20;

    const char* typeName() const override { return "SpinningRays"; }

protected:
    void update() override
    {
        m_angle += m_degreesPerSecond * engine().time().deltaTime();
        if (m_angle >= 360) m_angle -= 360;
        transform().setLocalRotation(pm::Quat::euler(0, 0, m_angle));
    }

private:
    float m_angle = 0;
};
