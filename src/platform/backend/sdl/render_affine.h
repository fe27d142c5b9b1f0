// A flat affine map, local plane to screen pixels: how the UI walk carries each object's
// placement down the tree without asking every corner's way up to the canvas.
#pragma once

#include "platform/backend/sdl/render_painter.h"
#include "platform/math/rect.h"

namespace pm {

struct Affine2
{
    Vec2 ax{1, 0}, ay{0, 1}; // where the local x and y unit vectors go
    Vec2 origin;             // where the local origin goes

    Vec2 apply(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
    // This map after `inner` (inner first): local plane of `inner` to this map's target.
    Affine2 after(const Affine2& inner) const
    {
        return {ax * inner.ax.x + ay * inner.ax.y, ax * inner.ay.x + ay * inner.ay.y, apply(inner.origin)};
    }
    // A local rectangle (y up) on the screen: its upper-left corner is the picture's top-left.
    ScreenQuad quad(const Rect& r) const
    {
        return {apply({r.xMin(), r.yMax()}), apply({r.xMax(), r.yMax()}), apply({r.xMin(), r.yMin()})};
    }
};

} // namespace pm
