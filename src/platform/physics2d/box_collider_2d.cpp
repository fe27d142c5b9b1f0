// Box collider placement in the world.
#include "platform/physics2d/box_collider_2d.h"

#include <cmath>

#include "platform/scene/transform.h"

namespace pm {

ColliderShape2D BoxCollider2D::worldShape() const
{
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    ColliderShape2D s;
    s.kind = ColliderShapeKind::Box;
    s.centre = t.transformPoint(offset()).xy();
    s.halfSize = {std::abs(m_size.x * scale.x) * 0.5f, std::abs(m_size.y * scale.y) * 0.5f};
    // The world x axis turned by the object; a turn about x or y that lays it flat counts as none.
    const Vec3 axis = t.rotation() * Vec3{1, 0, 0};
    const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    s.axisX = len > 1e-6f ? Vec2{axis.x / len, axis.y / len} : Vec2{1, 0};
    return s;
}

} // namespace pm
