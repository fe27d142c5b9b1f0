// The answer of a 2D cast: which collider was hit, where, and how far along the cast.
// Reads as false when nothing was hit. The collider pointer is valid for the frame.
#pragma once

#include "platform/math/vec.h"

namespace pm {

class Collider2D;
class Transform;

struct RaycastHit2D
{
    Collider2D* collider = nullptr;
    Vec2 point;         // where the cast shape touched the collider
    Vec2 normal;        // unit, from the collider's surface towards the cast shape
    Vec2 centroid;      // centre of the cast circle when it touched
    float distance = 0; // along the cast direction; 0 when overlapping at the origin

    explicit operator bool() const { return collider != nullptr; }
    // The hit collider's transform; nullptr when nothing was hit.
    Transform* transform() const;
};

} // namespace pm
