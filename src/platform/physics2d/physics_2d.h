// The 2D physics queries as game code calls them, on the current engine's world:
// Physics2D::circleCast(origin, radius, direction, distance). See PhysicsWorld2D for the rules.
#pragma once

#include <span>
#include <vector>

#include "platform/physics2d/physics_world_2d.h"

namespace pm {

namespace Physics2D {
RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance = 0);
Collider2D* overlapCircle(Vec2 centre, float radius);
Collider2D* overlapPoint(Vec2 point);
int overlapCircleNonAlloc(Vec2 centre, float radius, std::span<Collider2D*> results);
std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius);
// Units per second squared that dynamic bodies fall by.
Vec2 gravity();
void setGravity(Vec2 g);
} // namespace Physics2D

} // namespace pm
