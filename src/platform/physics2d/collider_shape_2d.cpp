// Circle-against-circle and circle-against-oriented-box overlap and sweep tests.
// A moving circle against a box is a ray against the box grown by the radius: the union
// of the box widened along x, the box heightened along y, and a circle at each corner.
#include "platform/physics2d/collider_shape_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pm {

namespace {
// Answers overlap and sweep questions for one shape at a time. castCircle normalizes its arguments
// and picks the circle or box routine, which first asks circleOverlaps, so a start in contact
// gives distance 0 even without motion. Otherwise the nearest entry found by the ray helpers wins,
// with infinity standing for a miss so that std::min discards it. Box tests run in the box's own
// frame, centred on zero, and the contact is turned back to world space before it is stored.
constexpr float kNoHit = std::numeric_limits<float>::infinity();

float dot2(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}

// The fallback avoids a division by zero when the vector has no direction.
Vec2 unitOr(Vec2 v, Vec2 fallback)
{
    const float len = v.length();
    return len > 0 ? v / len : fallback;
}

// Distance along the unit ray at which it enters the circle; kNoHit when it never does.
float rayEntersCircle(Vec2 origin, Vec2 dir, Vec2 centre, float radius)
{
    const Vec2 m = origin - centre;
    const float c = m.sqrLength() - radius * radius;
    if (c <= 0) return 0;
    const float b = dot2(m, dir);
    // The origin is outside here, so a ray pointing away from the centre can't enter.
    if (b > 0) return kNoHit;
    // Solves t² + 2bt + c = 0, which relies on dir being unit length. From (0, 0) along (1, 0) to
    // a circle at (5, 0) with radius 2: b = -5, c = 21, disc = 4, so t = 3.
    const float disc = b * b - c;
    if (disc < 0) return kNoHit;
    return std::max(0.0f, -b - std::sqrt(disc));
}

// Distance along the ray at which it enters the box [lo, hi]; kNoHit when it never does.
float rayEntersBox(Vec2 origin, Vec2 dir, Vec2 lo, Vec2 hi)
{
    // Starting at 0 rules out entries behind the origin and gives 0 for a start inside.
    float tMin = 0, tMax = kNoHit;
    const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y}, l[2] = {lo.x, lo.y}, h[2] = {hi.x, hi.y};
    for (int a = 0; a < 2; ++a)
    {
        // A ray parallel to these two sides never crosses them, so it must already lie between
        // them; dividing by d[a] would give infinities or NaN.
        if (d[a] == 0)
        {
            if (o[a] < l[a] || o[a] > h[a]) return kNoHit;
            continue;
        }
        float t0 = (l[a] - o[a]) / d[a], t1 = (h[a] - o[a]) / d[a];
        // A ray running in the negative direction meets the high side first.
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return kNoHit;
    }
    return tMin;
}

// Into the box's frame: x along its axis, y across it.
Vec2 dirToBox(const ColliderShape2D& s, Vec2 v)
{
    // Dot products with the axis and its perpendicular. As axisX is unit length, distances are the
    // same in both frames, and boxDirToWorld undoes the turn.
    return {v.x * s.axisX.x + v.y * s.axisX.y, v.y * s.axisX.x - v.x * s.axisX.y};
}
Vec2 toBox(const ColliderShape2D& s, Vec2 world)
{
    return dirToBox(s, world - s.centre);
}

Vec2 boxDirToWorld(const ColliderShape2D& s, Vec2 v)
{
    return {v.x * s.axisX.x - v.y * s.axisX.y, v.x * s.axisX.y + v.y * s.axisX.x};
}

Vec2 clampToBox(Vec2 p, Vec2 h)
{
    // Needs non-negative half sizes, since std::clamp requires low <= high.
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y)};
}

bool castAtCircle(const ColliderShape2D& s, Vec2 origin, float radius, Vec2 dir, float maxDistance,
                  ShapeContact2D& out)
{
    const float reach = radius + s.radius;
    const bool moving = maxDistance > 0 && dir.sqrLength() > 0;
    const float t = circleOverlaps(s, origin, radius)
                        ? 0.0f
                        : (moving ? rayEntersCircle(origin, dir, s.centre, reach) : kNoHit);
    // Contact exactly at maxDistance counts. A miss must leave before dir * t, where zero times
    // infinity would give NaN.
    if (t == kNoHit || t > maxDistance) return false;
    const Vec2 centroid = origin + dir * t;
    out.distance = t;
    out.normal = unitOr(centroid - s.centre, moving ? dir * -1.0f : Vec2{0, 1});
    out.point = s.centre + out.normal * s.radius;
    return true;
}

bool castAtBox(const ColliderShape2D& s, Vec2 origin, float radius, Vec2 dir, float maxDistance,
               ShapeContact2D& out)
{
    const Vec2 h = s.halfSize;
    const Vec2 p = toBox(s, origin);
    const bool moving = maxDistance > 0 && dir.sqrLength() > 0;
    float t = kNoHit;
    // Stays zero for a start in contact, which leaves the centroid at p.
    Vec2 d{};
    if (circleOverlaps(s, origin, radius))
        t = 0;
    else if (moving)
    {
        d = dirToBox(s, dir);
        t = std::min(rayEntersBox(p, d, {-h.x - radius, -h.y}, {h.x + radius, h.y}),
                     rayEntersBox(p, d, {-h.x, -h.y - radius}, {h.x, h.y + radius}));
        // The grown boxes alone miss the rounded corners. With half size (1, 1), radius 1 and a
        // ray from (-3, 1.5) along x, they give t = 2, but the corner at (-1, 1) is touched at
        // about 1.13.
        for (const Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}})
            t = std::min(t, rayEntersCircle(p, d, corner, radius));
    }
    if (t == kNoHit || t > maxDistance) return false;
    const Vec2 centroid = p + d * t;
    const Vec2 touch = clampToBox(centroid, h);
    const Vec2 fallback = moving ? dir * -1.0f : Vec2{0, 1};
    // Zero when the circle's centre is inside the box: the clamp then changes nothing, and no
    // outward direction can be derived from it.
    const float len = (centroid - touch).length();
    out.distance = t;
    out.normal = len > 0 ? boxDirToWorld(s, (centroid - touch) / len) : fallback;
    out.point = s.centre + boxDirToWorld(s, touch);
    return true;
}
} // namespace

bool circleOverlaps(const ColliderShape2D& shape, Vec2 centre, float radius)
{
    if (shape.kind == ColliderShapeKind::Circle)
    {
        const float reach = radius + shape.radius;
        return (centre - shape.centre).sqrLength() <= reach * reach;
    }
    const Vec2 p = toBox(shape, centre);
    // Compares with the box point nearest the centre, which is the centre itself when it lies
    // inside.
    return (p - clampToBox(p, shape.halfSize)).sqrLength() <= radius * radius;
}

bool castCircle(const ColliderShape2D& shape, Vec2 origin, float radius, Vec2 direction, float maxDistance,
                ShapeContact2D& contact)
{
    // Clamped before any test, because circleOverlaps squares the radius and would treat -2 as 2.
    radius = std::max(0.0f, radius);
    maxDistance = std::max(0.0f, maxDistance);
    direction = unitOr(direction, {0, 0});
    return shape.kind == ColliderShapeKind::Circle
               ? castAtCircle(shape, origin, radius, direction, maxDistance, contact)
               : castAtBox(shape, origin, radius, direction, maxDistance, contact);
}

} // namespace pm
