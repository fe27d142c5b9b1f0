// Shape sampling: uniform over the area (or volume), directions as the shape implies.
#include "platform/render2d/particle_shape.h"

#include <numbers>

#include "platform/random/random.h"

namespace pm {

namespace {
constexpr Vec3 kUp{0, 1, 0};

// `v` scaled to unit length, or a random direction in the x-y plane when it has none.
Vec3 directionFrom(Vec3 v, Random& random)
{
    const float len = v.length();
    if (len > 1e-6f) return v / len;
    const float a = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {std::cos(a), std::sin(a), 0};
}
} // namespace

ParticleSpawn sampleParticleShape(const ParticleShapeModule& shape, Random& random)
{
    if (!shape.enabled) return {{}, kUp};
    switch (shape.shapeType)
    {
    case ParticleShapeType::Circle: {
        const Vec2 p = random.insideUnitCircle() * shape.radius;
        return {shape.position + Vec3(p), directionFrom(Vec3(p), random)};
    }
    case ParticleShapeType::Sphere: {
        const Vec3 p = random.insideUnitSphere() * shape.radius;
        return {shape.position + p, directionFrom(p, random)};
    }
    case ParticleShapeType::Box: {
        const Vec3 h = shape.boxSize * 0.5f;
        const Vec3 p{random.range(-h.x, h.x), random.range(-h.y, h.y), random.range(-h.z, h.z)};
        return {shape.position + p, kUp};
    }
    case ParticleShapeType::Cone: {
        // A point across the base; the further out, the further its direction leans outwards.
        const float f = random.range(-1.0f, 1.0f);
        const float lean = f * shape.angle * (std::numbers::pi_v<float> / 180.0f);
        return {shape.position + Vec3{f * shape.radius, 0, 0}, {std::sin(lean), std::cos(lean), 0}};
    }
    }
    return {shape.position, kUp};
}

} // namespace pm
