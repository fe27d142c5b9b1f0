// Collider registration and the circle queries.
#include "platform/physics2d/physics_world_2d.h"

#include <algorithm>

#include "platform/physics2d/collider_2d.h"
#include "platform/scene/engine.h"

namespace pm {

// Keeps plain pointers to colliders it does not own, so each must be removed before it is
// destroyed. Queries walk them in joining order and ask for worldShape() on the spot, so moved
// objects need no update step. circleCast keeps one best hit, overlapCircle reuses that choice
// without motion, and the list queries use circleOverlaps directly.
PhysicsWorld2D& PhysicsWorld2D::of(Engine& engine)
{
    if (auto* world = engine.services().find<PhysicsWorld2D>()) return *world;
    return engine.services().emplace<PhysicsWorld2D, PhysicsWorld2D>();
}

void PhysicsWorld2D::add(Collider2D& collider)
{
    // A second entry would make the overlap lists report the same collider twice.
    if (std::find(m_colliders.begin(), m_colliders.end(), &collider) == m_colliders.end())
        m_colliders.push_back(&collider);
}

void PhysicsWorld2D::remove(Collider2D& collider)
{
    // Erase, not swap: the order of joining breaks ties in the queries.
    auto it = std::find(m_colliders.begin(), m_colliders.end(), &collider);
    if (it != m_colliders.end()) m_colliders.erase(it);
}

RaycastHit2D PhysicsWorld2D::circleCast(Vec2 origin, float radius, Vec2 direction, float distance) const
{
    RaycastHit2D best;
    float bestCentre = 0;
    ShapeContact2D contact;
    for (Collider2D* c : m_colliders)
    {
        const ColliderShape2D shape = c->worldShape();
        if (!castCircle(shape, origin, radius, direction, distance, contact)) continue;
        // Squared distance, used only for ordering. It settles casts that start inside several
        // shapes, all at distance 0: centres 1 and 2 units away compare as 1 and 4.
        const float centre = (shape.centre - origin).sqrLength();
        // Strict comparisons: on a full tie the collider that joined first stays.
        if (best &&
            (contact.distance > best.distance || (contact.distance == best.distance && centre >= bestCentre)))
            continue;
        best.collider = c;
        best.point = contact.point;
        best.normal = contact.normal;
        best.distance = contact.distance;
        // The direction may have any length, but the distance is in world units: direction (0, 5)
        // and distance 2 put the centroid 2 above the origin, not 10.
        best.centroid =
            origin + (direction.sqrLength() > 0 ? direction / direction.length() : Vec2{}) * contact.distance;
        bestCentre = centre;
    }
    return best;
}

Collider2D* PhysicsWorld2D::overlapCircle(Vec2 centre, float radius) const
{
    return circleCast(centre, radius, {}, 0).collider;
}

int PhysicsWorld2D::overlapCircleNonAlloc(Vec2 centre, float radius, std::span<Collider2D*> results) const
{
    radius = std::max(0.0f, radius);
    size_t n = 0;
    for (Collider2D* c : m_colliders)
    {
        // Checked before writing, so an empty or full span is not overrun. A return value equal to
        // the span's size can mean that more colliders overlap.
        if (n == results.size()) break;
        if (circleOverlaps(c->worldShape(), centre, radius)) results[n++] = c;
    }
    return static_cast<int>(n);
}

std::vector<Collider2D*> PhysicsWorld2D::overlapCircleAll(Vec2 centre, float radius) const
{
    radius = std::max(0.0f, radius);
    std::vector<Collider2D*> out;
    for (Collider2D* c : m_colliders)
        if (circleOverlaps(c->worldShape(), centre, radius)) out.push_back(c);
    return out;
}

} // namespace pm
