// Base of the 2D colliders: an offset, a trigger flag, and a place in the engine's
// physics world while the collider is shown (enabled on an active object).
#pragma once

#include "platform/math/rect.h"
#include "platform/physics2d/collider_shape_2d.h"
#include "platform/scene/component.h"

namespace pm {

class Collider2D : public Component
{
public:
    // Centre of the shape relative to the object, in its local units.
    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset) { m_offset = offset; }
    // Triggers report overlaps only; queries find them like any other collider.
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger) { m_isTrigger = trigger; }

    // The shape as it lies in the world now, through the object's transform.
    virtual ColliderShape2D worldShape() const = 0;
    // World-space box around the shape.
    Rect bounds() const;

protected:
    // Final so that a collider can never be shown without joining the physics world.
    void onEnable() final;
    void onDisable() final;

private:
    Vec2 m_offset;
    bool m_isTrigger = false;
};

} // namespace pm
