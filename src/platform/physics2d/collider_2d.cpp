// Colliders join the engine's physics world while shown, and leave it when hidden.
#include "platform/physics2d/collider_2d.h"

#include <cmath>

#include "platform/physics2d/physics_world_2d.h"
#include "platform/physics2d/raycast_hit_2d.h"
#include "platform/scene/engine.h"

namespace pm {

// Enabling and disabling decide membership in the physics world, while bounds() is worked out from
// worldShape() at each call.
void Collider2D::onEnable()
{
    PhysicsWorld2D::of(engine()).add(*this);
}

void Collider2D::onDisable()
{
    // Uses find rather than of(), so hiding a collider does not create a world just to leave it.
    if (auto* world = engine().services().find<PhysicsWorld2D>()) world->remove(*this);
}

Rect Collider2D::bounds() const
{
    const ColliderShape2D s = worldShape();
    Vec2 half{s.radius, s.radius};
    if (s.kind == ColliderShapeKind::Box)
    {
        // Projects both half sides onto the world axes: halfSize (2, 1) with axisX (0, 1) gives
        // half (1, 2).
        const float c = std::abs(s.axisX.x), n = std::abs(s.axisX.y);
        half = {c * s.halfSize.x + n * s.halfSize.y, n * s.halfSize.x + c * s.halfSize.y};
    }
    return {s.centre.x - half.x, s.centre.y - half.y, 2 * half.x, 2 * half.y};
}

Transform* RaycastHit2D::transform() const
{
    return collider ? &collider->transform() : nullptr;
}

} // namespace pm
