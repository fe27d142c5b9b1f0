// A collider's shape placed in the world, and the geometry the queries need: does a
// circle overlap it, and where does a circle moving along a line first touch it.
// Touching counts: shapes whose edges meet exactly overlap.
#pragma once

#include "platform/math/vec.h"

namespace pm {

enum class ColliderShapeKind
{
    Circle,
    Box
};

struct ColliderShape2D
{
    ColliderShapeKind kind = ColliderShapeKind::Circle;
    Vec2 centre;      // world units
    float radius = 0; // circle
    Vec2 halfSize;    // box, along its own axes
    Vec2 axisX{1, 0}; // box: its local x axis in the world, unit length
};

struct ShapeContact2D
{
    float distance = 0; // along the cast direction until first touch; 0 when overlapping at the start
    Vec2 point;         // on the shape's outline (or inside it, when the circle's centre already is)
    Vec2 normal;        // unit, from the shape towards the cast circle
};

// True when the circle at `centre` with `radius` overlaps or touches the shape.
bool circleOverlaps(const ColliderShape2D& shape, Vec2 centre, float radius);

// Casts a circle from `origin` along unit `direction` up to `maxDistance` (zero direction or
// distance: an overlap test at the origin). Fills `contact` and returns true on a hit.
bool castCircle(const ColliderShape2D& shape, Vec2 origin, float radius, Vec2 direction, float maxDistance,
                ShapeContact2D& contact);

} // namespace pm
