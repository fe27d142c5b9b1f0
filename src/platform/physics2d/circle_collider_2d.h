// A circle collider: a radius around the offset, scaled by the larger of the
// object's x and y world scale.
#pragma once

#include "platform/physics2d/collider_2d.h"

namespace pm {

class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D>
{
public:
    // In the object's local units.
    float radius() const { return m_radius; }
    void setRadius(float radius) { m_radius = radius; }

    ColliderShape2D worldShape() const override;
    const char* typeName() const override { return "CircleCollider2D"; }

private:
    float m_radius = 0.5f;
};

} // namespace pm
