// Fill shapes. A radial fill is the region swept by a ray from the pivot: the ray's hits on
// the square's border at the start and end angles, with the corners passed in between.
#include "platform/backend/sdl/render_image_fill.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pm {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kEps = 1e-4f;

struct Sweep
{
    Vec2 pivot;
    float start; // degrees, counter-clockwise from +x
    float range; // degrees swept at amount 1
};

// Origins count round the square: Radial90 corners bottom-left, top-left, top-right,
// bottom-right; Radial180 and Radial360 edges bottom, right, top, left.
Sweep sweepOf(FillMethod method, int origin, bool clockwise)
{
    const int o = ((origin % 4) + 4) % 4;
    const float side = clockwise ? 1.0f : -1.0f;
    switch (method)
    {
    case FillMethod::Radial90: {
        constexpr std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
        constexpr std::array<float, 4> middle{45, 315, 225, 135}; // into the square
        return {corners[static_cast<size_t>(o)], middle[static_cast<size_t>(o)] + 45 * side, 90};
    }
    case FillMethod::Radial180: {
        constexpr std::array<Vec2, 4> edges{Vec2{0.5f, 0}, Vec2{1, 0.5f}, Vec2{0.5f, 1}, Vec2{0, 0.5f}};
        constexpr std::array<float, 4> middle{90, 180, 270, 0};
        return {edges[static_cast<size_t>(o)], middle[static_cast<size_t>(o)] + 90 * side, 180};
    }
    default: {
        constexpr std::array<float, 4> toward{270, 0, 90, 180};
        return {{0.5f, 0.5f}, toward[static_cast<size_t>(o)], 360};
    }
    }
}

// Where a ray from `from` at `degrees` leaves the unit square.
Vec2 borderHit(Vec2 from, float degrees)
{
    const float rad = degrees * kPi / 180.0f;
    const Vec2 dir{std::cos(rad), std::sin(rad)};
    float t = 1e9f;
    if (dir.x > kEps) t = std::min(t, (1 - from.x) / dir.x);
    if (dir.x < -kEps) t = std::min(t, -from.x / dir.x);
    if (dir.y > kEps) t = std::min(t, (1 - from.y) / dir.y);
    if (dir.y < -kEps) t = std::min(t, -from.y / dir.y);
    const Vec2 p = from + dir * t;
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

float wrap360(float degrees)
{
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
} // namespace

Rect linearFillRect(FillMethod method, int origin, float amount)
{
    const float a = std::clamp(amount, 0.0f, 1.0f);
    const bool fromFar = origin == 1; // right, or top
    if (method == FillMethod::Vertical) return {0, fromFar ? 1 - a : 0, 1, a};
    return {fromFar ? 1 - a : 0, 0, a, 1};
}

void radialFillTriangles(FillMethod method, int origin, float amount, bool clockwise, std::vector<Vec2>& out)
{
    out.clear();
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0) return;
    const Sweep s = sweepOf(method, origin, clockwise);
    const float swept = s.range * a;
    const float direction = clockwise ? -1.0f : 1.0f;

    struct Stop
    {
        float along; // degrees from the start, in the sweep's direction
        Vec2 point;
    };
    std::array<Stop, 6> stops{};
    size_t n = 0;
    stops[n++] = {0, borderHit(s.pivot, s.start)};
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}})
    {
        const Vec2 d = corner - s.pivot;
        if (d.length() < kEps) continue;
        const float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
        const float along = wrap360((angle - s.start) * direction);
        if (along > kEps && along < swept - kEps) stops[n++] = {along, corner};
    }
    // At most four corners to order: an insertion sort.
    for (size_t i = 2; i < n; ++i)
        for (size_t j = i; j > 1 && stops[j].along < stops[j - 1].along; --j)
            std::swap(stops[j], stops[j - 1]);
    stops[n++] = {swept, borderHit(s.pivot, s.start + direction * swept)};

    for (size_t i = 0; i + 1 < n; ++i)
    {
        out.push_back(s.pivot);
        out.push_back(stops[i].point);
        out.push_back(stops[i + 1].point);
    }
}

} // namespace pm
