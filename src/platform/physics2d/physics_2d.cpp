// The Physics2D shorthands, forwarding to the current engine's world.
#include "platform/physics2d/physics_2d.h"

#include "platform/scene/engine.h"

namespace pm::Physics2D {

namespace {
// Looks up the current engine's world at each call and keeps no copy, so the shorthands follow a
// change of current engine. Even a query or a gravity read can create the world, because
// PhysicsWorld2D::of makes one when none is found.
PhysicsWorld2D& world()
{
    return PhysicsWorld2D::of(Engine::current());
}
} // namespace

RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance)
{
    return world().circleCast(origin, radius, direction, distance);
}

Collider2D* overlapCircle(Vec2 centre, float radius)
{
    return world().overlapCircle(centre, radius);
}
Collider2D* overlapPoint(Vec2 point)
{
    return world().overlapPoint(point);
}

int overlapCircleNonAlloc(Vec2 centre, float radius, std::span<Collider2D*> results)
{
    return world().overlapCircleNonAlloc(centre, radius, results);
}

std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius)
{
    return world().overlapCircleAll(centre, radius);
}

Vec2 gravity()
{
    return world().gravity();
}
// Changes only the world of the engine current at this moment.
void setGravity(Vec2 g)
{
    world().setGravity(g);
}

} // namespace pm::Physics2D
