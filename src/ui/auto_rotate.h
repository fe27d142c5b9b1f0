// Spins its object about its own z axis at a steady rate, from a random angle each time it shows.
#pragma once

#include "platform/math/quat.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

class AutoRotate : public pm::Behaviour<AutoRotate>
{
public:
    float m_spinSpeed = 0; // degrees per second

    const char* typeName() const override { return "AutoRotate"; }

protected:
    void onEnable() override { transform().setEulerAngles({0, 0, engine().random().range(0.0f, 360.0f)}); }
    void update() override
    {
        pm::Transform& t = transform();
        t.setLocalRotation(t.localRotation() *
                           pm::Quat::euler(0, 0, m_spinSpeed * engine().time().deltaTime()));
    }
};
