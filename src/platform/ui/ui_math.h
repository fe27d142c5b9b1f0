// Per-axis helpers the UI model uses on 2D values (sizes, anchors, pivots), and one level of
// the transform maths in the UI plane (z of positions is dropped, rotation is about z).
#pragma once

#include <optional>

#include "platform/math/rect.h"
#include "platform/scene/transform.h"

namespace pm::ui_math {

constexpr Vec2 mul(Vec2 a, Vec2 b)
{
    return {a.x * b.x, a.y * b.y};
}
constexpr Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
constexpr Vec2 minCorner(const Rect& r)
{
    return {r.x, r.y};
}
constexpr float get(Vec2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
constexpr void set(Vec2& v, int axis, float value)
{
    (axis == 0 ? v.x : v.y) = value;
}

// A point in `t`'s local plane, in its parent's plane.
inline Vec2 toParent(const Transform& t, Vec2 local)
{
    const Vec3 s = t.localScale();
    Vec3 p{local.x * s.x, local.y * s.y, 0};
    const Quat q = t.localRotation();
    if (!(q == Quat::identity())) p = q * p;
    const Vec3 lp = t.localPosition();
    return {p.x + lp.x, p.y + lp.y};
}

// A point in the parent's plane, in `t`'s local plane; nullopt when `t` is scaled to nothing.
inline std::optional<Vec2> fromParent(const Transform& t, Vec2 parentPoint)
{
    const Vec3 s = t.localScale();
    if (s.x == 0 || s.y == 0) return std::nullopt;
    const Vec3 lp = t.localPosition();
    Vec3 p{parentPoint.x - lp.x, parentPoint.y - lp.y, 0};
    const Quat q = t.localRotation();
    if (!(q == Quat::identity())) p = q.inverse() * p;
    return Vec2{p.x / s.x, p.y / s.y};
}

} // namespace pm::ui_math
