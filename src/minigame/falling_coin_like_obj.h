// The like-coin that drops across the egg screen: it falls at 4 world units a second and
// goes back to its pool once below the screen.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/engine.h"

class FallingCoinLikeObj : public pm::Behaviour<FallingCoinLikeObj>
{
public:
    static constexpr float kFallSpeed = 4.0f;
    static constexpr float kGoneBelow = -7.0f;

    const char* typeName() const override { return "FallingCoinLikeObj"; }

protected:
    void update() override
    {
        pm::Transform& t = transform();
        t.setPosition(t.position() + pm::Vec3{0, -kFallSpeed * engine().time().deltaTime(), 0});
        if (t.position().y <= kGoneBelow) gameObject().setActive(false);
    }
};
