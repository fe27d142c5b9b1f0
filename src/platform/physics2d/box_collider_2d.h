// A box collider: a rectangle around the offset, scaled by the object's world scale
// and turned with the object's rotation about z (other rotations are ignored).
#pragma once

#include "platform/physics2d/collider_2d.h"

namespace pm {

class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D>
{
public:
    // Full width and height in the object's local units.
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size) { m_size = size; }

    ColliderShape2D worldShape() const override;
    const char* typeName() const override { return "BoxCollider2D"; }

private:
    Vec2 m_size{1, 1};
};

} // namespace pm
