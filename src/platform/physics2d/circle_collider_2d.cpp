// Circle collider placement in the world.
#include "platform/physics2d/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"

namespace pm {

// Builds the circle from the transform as it stands at the call.
ColliderShape2D CircleCollider2D::worldShape() const
{
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    ColliderShape2D s;
    s.kind = ColliderShapeKind::Circle;
    s.centre = t.transformPoint(offset()).xy();
    // Absolute values keep a mirrored scale from giving a negative radius: 0.5 at scale (-3, 2)
    // gives 1.5.
    s.radius = std::abs(radius()) * std::max(std::abs(scale.x), std::abs(scale.y));
    return s;
}

} // namespace pm
