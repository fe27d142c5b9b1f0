// Where each emitter shape puts new particles and which way it sends them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/random/random.h"
#include "platform/render2d/particle_shape.h"

namespace pm {
namespace {

// Draws many spawns from sampleParticleShape with a fixed seed and checks them against the
// geometry of each shape. The tests take their settings from shapeOf and subtract the shape's
// offset, so that the checks can work around the origin. Limits are asserted for every sample,
// while an extreme gathered over the whole loop shows that the shape is really filled and not just
// respected.
constexpr int kSamples = 2000;

// One set of values serves all shapes: the circle, cone and sphere are checked against the radius,
// the cone also against the angle, and the box against boxSize. The offset is far from zero so
// that a shape ignoring it would fail.
ParticleShapeModule shapeOf(ParticleShapeType type)
{
    ParticleShapeModule s;
    s.shapeType = type;
    s.radius = 2;
    s.angle = 30;
    s.boxSize = {2, 4, 0};
    s.position = {10, -10, 0};
    return s;
}

TEST(ParticleShape, DirectionsAreUnitLength)
{
    for (const auto type : {ParticleShapeType::Circle, ParticleShapeType::Cone, ParticleShapeType::Box,
                            ParticleShapeType::Sphere})
    {
        // Restarted for each shape, so that the result for one does not depend on how many numbers
        // the shapes before it drew.
        Random random(7);
        const ParticleShapeModule shape = shapeOf(type);
        for (int i = 0; i < kSamples; ++i)
            ASSERT_NEAR(sampleParticleShape(shape, random).direction.length(), 1, 1e-5f)
                << "shape " << static_cast<int>(type);
    }
}

TEST(ParticleShape, CircleFillsItsDiscAndSendsParticlesOutwards)
{
    Random random(1);
    const ParticleShapeModule shape = shapeOf(ParticleShapeType::Circle);
    float furthest = 0;
    for (int i = 0; i < kSamples; ++i)
    {
        const ParticleSpawn s = sampleParticleShape(shape, random);
        const Vec3 p = s.position - shape.position;
        // The slack covers rounding, since the offset of 10 has been added and taken away again.
        ASSERT_LE(p.length(), 2 + 1e-5f);
        ASSERT_EQ(p.z, 0);
        furthest = std::max(furthest, p.length());
        // Close to the centre, dividing by the length is inexact or even a division by zero, so
        // those samples are left out of the direction check.
        if (p.length() > 1e-3f)
        {
            // The dot product of two unit vectors is 1 only when they point the same way.
            ASSERT_NEAR(dot(p / p.length(), s.direction), 1, 1e-4f);
        }
    }
    EXPECT_GT(furthest, 1.9f) << "the whole disc is used";
}

TEST(ParticleShape, ConeSpreadsWithinItsAngleAroundUp)
{
    Random random(2);
    const ParticleShapeModule shape = shapeOf(ParticleShapeType::Cone);
    // For a unit direction, y is the cosine of its lean from straight up. A larger lean gives a
    // smaller y, so the 30 degree limit is a lower bound of about 0.866.
    const float maxLean = std::cos(30 * 3.14159265f / 180);
    float widest = 1;
    for (int i = 0; i < kSamples; ++i)
    {
        const ParticleSpawn s = sampleParticleShape(shape, random);
        const Vec3 p = s.position - shape.position;
        ASSERT_LE(std::abs(p.x), 2 + 1e-5f);
        // The base of the cone is a line along x, 2 units to either side of the offset.
        ASSERT_EQ(p.y, 0);
        ASSERT_GE(s.direction.y, maxLean - 1e-5f);
        // Particles from the right of the base lean right, from the left lean left.
        if (std::abs(p.x) > 1e-3f)
        {
            ASSERT_GT(p.x * s.direction.x, 0);
        }
        widest = std::min(widest, s.direction.y);
    }
    // Reaching below about 0.876 means that at least one particle leaned more than 28.8 degrees.
    EXPECT_LT(widest, maxLean + 0.01f) << "the full angle is used";
}

TEST(ParticleShape, BoxFillsItsSizeAndEmitsUp)
{
    Random random(3);
    const ParticleShapeModule shape = shapeOf(ParticleShapeType::Box);
    for (int i = 0; i < kSamples; ++i)
    {
        const ParticleSpawn s = sampleParticleShape(shape, random);
        const Vec3 p = s.position - shape.position;
        // boxSize is the full extent, so a box of 2 by 4 reaches 1 and 2 units from its centre.
        ASSERT_LE(std::abs(p.x), 1);
        ASSERT_LE(std::abs(p.y), 2);
        ASSERT_EQ(s.direction, (Vec3{0, 1, 0}));
    }
}

TEST(ParticleShape, SphereFillsItsBall)
{
    Random random(4);
    const ParticleShapeModule shape = shapeOf(ParticleShapeType::Sphere);
    bool leftThePlane = false;
    for (int i = 0; i < kSamples; ++i)
    {
        const Vec3 p = sampleParticleShape(shape, random).position - shape.position;
        ASSERT_LE(p.length(), 2 + 1e-5f);
        // A disc would keep z at 0; one sample well off the plane is enough to tell a ball from
        // it.
        leftThePlane |= std::abs(p.z) > 0.5f;
    }
    EXPECT_TRUE(leftThePlane);
}

TEST(ParticleShape, DisabledShapeEmitsFromTheOriginUpwards)
{
    Random random(5);
    ParticleShapeModule shape = shapeOf(ParticleShapeType::Circle);
    // Switching the shape off drops its offset of (10, -10) too, not just the radius.
    shape.enabled = false;
    const ParticleSpawn s = sampleParticleShape(shape, random);
    EXPECT_EQ(s.position, (Vec3{0, 0, 0}));
    EXPECT_EQ(s.direction, (Vec3{0, 1, 0}));
}

} // namespace
} // namespace pm
