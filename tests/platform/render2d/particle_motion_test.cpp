// Particle motion: gravity in world and local space, simulation spaces, start velocity
// through the object's rotation, colour over lifetime, and runs repeated from a seed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render2d/particle_test_fixture.h"

namespace pm {
namespace {

// Steps particle systems through engine frames and compares the particles' velocity, position and
// colour with values worked out by hand. The tests of a single effect make the system manual, emit
// one particle and switch off whatever else would move it, so that only the effect under test is
// left. The object is placed or turned before emit() because a particle takes its start from the
// object's transform at birth. The seed test instead lets a system emit by itself and compares
// whole runs.
class ParticleGravity : public ::testing::TestWithParam<float>
{};

TEST_P(ParticleGravity, PullsDownByNineEightyOneTimesTheModifier)
{
    const float modifier = GetParam();
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [&](ParticleSystem& p) {
        // The lifetime of 10 s far outlasts the 30 frames, so the particle is still there to be
        // read at index 0.
        manual(p, 10);
        p.main().startSpeed = 0;
        p.main().gravityModifier = modifier;
        p.shape().enabled = false;
    });
    ps.emit(1);
    const int frames = 30;
    engine.runFrames(frames);
    const float dt = engine.time().deltaTime();
    // With modifier 1 and 60 frames a second, the speed after 30 frames is 9.81 * 0.5 = 4.905 and
    // the fall is 9.81 * 465 / 3600, about 1.267. The smooth formula g t² / 2 would give 1.226, so
    // the order of the two updates matters here.
    const float g = 9.81f * modifier;
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.velocity.y, -g * dt * frames, 1e-4f);
    // Velocity first, then position, each frame: the fall is g dt² n(n+1)/2.
    EXPECT_NEAR(p.position.y, -g * dt * dt * frames * (frames + 1) / 2, 1e-4f);
    EXPECT_FLOAT_EQ(p.position.x, 0);
}

// Zero must leave the particle at rest, and a negative modifier must lift it.
INSTANTIATE_TEST_SUITE_P(Modifiers, ParticleGravity, ::testing::Values(0.0f, 1.0f, 2.0f, -0.5f));

TEST(ParticleSystem, GravityPullsWorldDownInATurnedLocalSystem)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        manual(p, 10);
        p.main().startSpeed = 0;
        p.main().gravityModifier = 1;
        p.main().simulationSpace = ParticleSimulationSpace::Local;
        p.shape().enabled = false;
    });
    ps.transform().setPosition({0, 3, 0});
    // Half a turn about z points local +y at world -y, so gravity has to be turned into local
    // space before it is added to a local velocity.
    ps.transform().setEulerAngles({0, 0, 180});
    ps.emit(1);
    engine.runFrames(30);
    const Vec3 world = ps.worldPosition(ps.particles()[0]);
    // The fall in half a second is about 1.27 units, so from y = 3 the particle ends near 1.73,
    // below the limit of 2.
    EXPECT_LT(world.y, 3 - 1.0f);
    EXPECT_NEAR(world.x, 0, 1e-4f);
    EXPECT_GT(ps.particles()[0].position.y, 0) << "upside down, falling is local +y";
}

TEST(ParticleSystem, WorldSpaceParticlesStayWhereTheyWereBorn)
{
    for (const auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local})
    {
        Engine engine;
        ParticleSystem& ps = addSystem(engine, [&](ParticleSystem& p) {
            manual(p, 10);
            p.main().startSpeed = 0;
            p.main().simulationSpace = space;
            p.shape().enabled = false;
        });
        ps.transform().setPosition({5, 0, 0});
        ps.emit(1);
        // The object moves on after the birth at x = 5. A World particle keeps that 5, while a
        // Local one is carried along and ends at 8.
        ps.transform().setPosition({8, 0, 0});
        engine.runFrames(1);
        const float x = ps.worldPosition(ps.particles()[0]).x;
        EXPECT_FLOAT_EQ(x, space == ParticleSimulationSpace::World ? 5.0f : 8.0f);
    }
}

TEST(ParticleSystem, WorldSpaceVelocityTurnsWithTheObject)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        manual(p, 10);
        p.main().startSpeed = 2;
        p.main().simulationSpace = ParticleSimulationSpace::World;
        p.shape().shapeType = ParticleShapeType::Box;
        // A box without extent puts the particle right at the object and sends it along local +y,
        // so the velocity is the start speed of 2 and nothing random.
        p.shape().boxSize = {0, 0, 0};
    });
    ps.transform().setEulerAngles({0, 0, 90}); // local +y now points to world -x
    ps.emit(1);
    // Read before any frame runs, so the rotation must already have been applied when the particle
    // was born.
    const Vec3 v = ps.particles()[0].velocity;
    EXPECT_NEAR(v.x, -2, 1e-5f);
    EXPECT_NEAR(v.y, 0, 1e-5f);
}

TEST(ParticleSystem, ColourOverLifetimeFadesAlpha)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        // With a lifetime of 1 s, the 30 frames below bring the particle half-way, where its alpha
        // should be half.
        manual(p, 1);
        p.main().startColor = {1, 0.5f, 0, 1};
        p.colorOverLifetime().enabled = true;
    });
    ps.emit(1);
    EXPECT_FLOAT_EQ(ps.particles()[0].color.a, 1);
    engine.runFrames(30);
    const Color c = ps.particles()[0].color;
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    // The fade goes into `color` alone; the colour at birth stays in startColor.
    EXPECT_EQ(ps.particles()[0].startColor, (Color{1, 0.5f, 0, 1}));
}

// Positions of a system's particles after a short run from `seed`.
std::vector<Vec3> runWithSeed(uint64_t seed)
{
    Engine engine;
    // Seeded before the system is added, because a shown system starts playing and may then draw
    // random numbers.
    engine.random().seed(seed);
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        p.main().startSpeed = MinMax(1, 3);
        p.main().startLifetime = MinMax(1, 2);
        p.shape().shapeType = ParticleShapeType::Circle;
        // About 33 births in 20 frames, and none of those particles dies, since the shortest
        // lifetime is 1 s.
        p.emission().rateOverTime = 100;
    });
    engine.runFrames(20);
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles())
        out.push_back(p.position);
    return out;
}

TEST(ParticleSystem, SameSeedGivesTheSameRun)
{
    const std::vector<Vec3> a = runWithSeed(42), b = runWithSeed(42), c = runWithSeed(43);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
} // namespace pm
