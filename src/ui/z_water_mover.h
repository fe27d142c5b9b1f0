// Drifts its object leftwards at a slightly random pace; past x = -11 it comes back 20 units
// to the right, so a cloud crosses the screen again and again.
#pragma once

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

class ZWaterMover : public pm::Behaviour<ZWaterMover>
{
public:
    static constexpr float kWrapAt = -11.0f;
    static constexpr float kWrapBy = 20.0f;

    float currentSpeed = 1; // local units per second; picked on the first frame

    const char* typeName() const override { return "ZWaterMover"; }

protected:
    void start() override { currentSpeed = engine().random().range(0.4f, 0.6f); }
    void update() override
    {
        pm::Transform& t = transform();
        pm::Vec3 p = t.localPosition();
        p.x -= currentSpeed * engine().time().deltaTime();
        if (p.x <= kWrapAt) p.x += kWrapBy;
        t.setLocalPosition(p);
    }
};
