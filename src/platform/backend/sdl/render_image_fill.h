// The part of a Filled image that shows, in the unit square of its rectangle (0..1, y up):
// a cut rectangle for the horizontal and vertical methods, a fan of triangles for the
// radial ones (swept about a corner, an edge's middle or the centre).
#pragma once

#include <vector>

#include "platform/math/rect.h"
#include "platform/ui/image.h"

namespace pm {

// The shown part for Horizontal or Vertical, cut from the fill origin's side.
Rect linearFillRect(FillMethod method, int origin, float amount);

// Triangles (every three points one) covering the shown part for the radial methods;
// none for an amount of 0. `out` is cleared first.
void radialFillTriangles(FillMethod method, int origin, float amount, bool clockwise, std::vector<Vec2>& out);

} // namespace pm
