// One engine's 2D physics world: the shown colliders in the order they joined, the
// gravity bodies fall by, and the queries over them. Queries visit only this list
// (never the scene tree) and never allocate, except overlapCircleAll's result.
#pragma once

#include <span>
#include <vector>

#include "platform/physics2d/raycast_hit_2d.h"

namespace pm {

class Collider2D;
class Engine;

class PhysicsWorld2D
{
public:
    PhysicsWorld2D() { m_colliders.reserve(256); }
    // The engine's world, kept in its service registry and made on first use. Clearing
    // the registry forgets the colliders shown so far.
    static PhysicsWorld2D& of(Engine& engine);

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    // Shown colliders, earliest first.
    std::span<Collider2D* const> colliders() const { return m_colliders; }

    // Units per second squared; (0, -9.81) unless set.
    Vec2 gravity() const { return m_gravity; }
    void setGravity(Vec2 g) { m_gravity = g; }

    // The first collider a circle of `radius` touches when moved from `origin` along
    // `direction` for `distance` units. Zero direction or distance: the collider that
    // overlaps the circle where it stands. Touching at the edge counts. Of several, the
    // one touched soonest, then the one whose centre is nearest the origin, then the one
    // that joined the world first. A negative radius or distance counts as zero.
    RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance = 0) const;
    // The collider overlapping the circle, chosen as circleCast chooses; nullptr for none.
    Collider2D* overlapCircle(Vec2 centre, float radius) const;
    Collider2D* overlapPoint(Vec2 point) const { return overlapCircle(point, 0); }
    // Writes the overlapping colliders, earliest joined first, into `results`; returns how
    // many were written (no more than it holds).
    int overlapCircleNonAlloc(Vec2 centre, float radius, std::span<Collider2D*> results) const;
    std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius) const;

private:
    std::vector<Collider2D*> m_colliders;
    Vec2 m_gravity{0, -9.81f};
};

} // namespace pm
