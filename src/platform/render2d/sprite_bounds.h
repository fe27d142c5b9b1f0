// Where a sprite lies: its rectangle around the pivot in the object's space, and the
// world-space box around it. Shared by sprite renderers and sprite masks.
#pragma once

#include "platform/math/rect.h"
#include "platform/render2d/sprite.h"

namespace pm {

class Transform;

// The sprite's rectangle in local units with the pivot at the origin; flips mirror it
// about the pivot. An empty rect at the origin when there is no sprite.
Rect spriteLocalBounds(const Sprite* sprite, bool flipX = false, bool flipY = false);

// The axis-aligned world box around `local` placed by `transform` (position, rotation, scale).
Rect worldBoundsOf(const Transform& transform, Rect local);

} // namespace pm
