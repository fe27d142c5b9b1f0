// Turns its object by a steady rate about each axis, in world or local angles.
#pragma once

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

class ZRotator : public pm::Behaviour<ZRotator>
{
public:
    bool isWorld = false;
    pm::Vec3 speed; // degrees per second about x, y, z

    const char* typeName() const override { return "ZRotator"; }

protected:
    void update() override
    {
        pm::Transform& t = transform();
        const pm::Vec3 step = speed * engine().time().deltaTime();
        if (isWorld)
            t.setEulerAngles(t.eulerAngles() + step);
        else
            t.setLocalEulerAngles(t.localEulerAngles() + step);
    }
};
