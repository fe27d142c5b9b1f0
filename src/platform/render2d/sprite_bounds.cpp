// Sprite rectangles around the pivot, and their world boxes through a transform.
#include "platform/render2d/sprite_bounds.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace pm {

// Works out where a sprite lies in two steps: a rectangle in local units around the pivot, then
// the upright box around that rectangle once a transform has placed it. The first yields an empty
// rectangle for a null sprite.
Rect spriteLocalBounds(const Sprite* sprite, bool flipX, bool flipY)
{
    if (!sprite) return {};
    const Vec2 size = sprite->worldSize();
    float xMin = -sprite->pivot.x * size.x;
    float yMin = -sprite->pivot.y * size.y;
    // With width 2 and pivot 0.25 the left edge is -0.5; flipped it becomes -(2 - 0.5) = -1.5, so
    // the pivot stays at 0.
    if (flipX) xMin = -(size.x + xMin);
    if (flipY) yMin = -(size.y + yMin);
    return {xMin, yMin, size.x, size.y};
}

Rect worldBoundsOf(const Transform& transform, Rect local)
{
    // All four corners are needed, because under rotation any of them can be the outermost.
    const Vec3 corners[4] = {
        transform.transformPoint({local.xMin(), local.yMin(), 0}),
        transform.transformPoint({local.xMax(), local.yMin(), 0}),
        transform.transformPoint({local.xMin(), local.yMax(), 0}),
        transform.transformPoint({local.xMax(), local.yMax(), 0}),
    };
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vec3& c : corners)
    {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

} // namespace pm
