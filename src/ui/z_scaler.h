// Breathes: the object's scale swells by 0.02 and back every 0.4 s, for ever.
#pragma once

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

class ZScaler : public pm::Behaviour<ZScaler>
{
public:
    const char* typeName() const override { return "ZScaler"; }

protected:
    void start() override
    {
        pm::Transform& t = transform();
        pm::Tween::scale(t, t.localScale() + pm::Vec3{0.02f, 0.02f, 0.02f}, 0.2f)
            .ease(pm::Ease::Quad, pm::EaseDir::InOut)
            .pingPong()
            .loops(-1);
    }
};
