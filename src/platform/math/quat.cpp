// Quaternion arithmetic and euler conversion.
#include "platform/math/quat.h"

#include <algorithm>
#include <numbers>

namespace pm {

namespace {
// Builds rotations from angles in degrees, combines and applies them, and reads the angles back.
// The trigonometry works in radians, so angles are converted on the way in and out. eulerAngles
// relies on the multiplication order in euler, so the two must change together. It, vector
// rotation and angleBetween expect unit quaternions, which normalized produces.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding noise just below a full turn becomes 0, so -0.00001 gives 0 and not almost 360.
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
} // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis)
{
    const float len = axis.length();
    // A zero axis has no direction to divide out, so it means no rotation.
    if (len <= 0) return identity();
    const Vec3 n = axis / len;
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d)
{
    // z first, then x, then y: q = qy * qx * qz.
    const Quat qx = angleAxis(d.x, {1, 0, 0});
    const Quat qy = angleAxis(d.y, {0, 1, 0});
    const Quat qz = angleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

Vec3 Quat::eulerAngles() const
{
    // Inverse of euler() for R = Ry * Rx * Rz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f)
    {
        // Gimbal lock: fold z into y.
        ex = std::copysign(90.0f, sinX);
        // At +90 only y - z survives, at -90 only y + z: euler({90, 30, 10}) reads back as (90,
        // 20, 0).
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg * -1.0f;
        ez = 0;
    }
    else
    {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

Quat Quat::normalized() const
{
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n <= 0) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quat Quat::operator*(const Quat& o) const
{
    // In a product the right-hand rotation acts first.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const
{
    const Vec3 u{x, y, z};
    // For a unit quaternion this equals q * v * conjugate(q), without two full products.
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

float angleBetween(const Quat& a, const Quat& b)
{
    // q and -q are the same rotation, so the sign is dropped.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push d just past 1, where acos would give NaN.
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

} // namespace pm
