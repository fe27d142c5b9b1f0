// Axis-aligned rectangles: x, y is the lower-left corner in the space that uses them.
#pragma once

#include "platform/math/vec.h"

namespace pm {

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    // Edges included, so a point on the border is inside.
    constexpr bool contains(Vec2 p) const
    {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// The largest rectangle of `shape`'s proportions that fits in `outer`, centred in it (origin at
// outer's corner); the whole of `outer` when either has no size.
constexpr Rect fitCentred(Vec2 outer, Vec2 shape)
{
    if (shape.x <= 0 || shape.y <= 0 || outer.x <= 0 || outer.y <= 0) return {0, 0, outer.x, outer.y};
    const float scale = outer.x * shape.y < outer.y * shape.x ? outer.x / shape.x : outer.y / shape.y;
    const Vec2 size = shape * scale;
    return {(outer.x - size.x) * 0.5f, (outer.y - size.y) * 0.5f, size.x, size.y};
}

} // namespace pm
