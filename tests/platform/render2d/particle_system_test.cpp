// The particle system's life run on the engine's frames: counts after emit, stop and
// lifetime, the capacity cap, emission by rate, delay and bursts, the end of a
// non-looping system and its stop action, play on awake and instantiation.
#include <gtest/gtest.h>

#include "platform/render2d/particle_test_fixture.h"

namespace pm {
namespace {

// Runs particle systems on the engine at 60 frames a second and checks their counts and state at
// chosen frames. Each system is configured before its object is shown, so play on awake starts it
// with the final settings. Checks next to a timed event are placed a little before and after it,
// so that rounding in the summed frame times cannot decide the result. A system that reaches the
// end of its duration stops emitting first and counts as playing until its last particle dies,
// whereas stop() ends both at once.
TEST(ParticleSystem, EmittedParticlesLiveOutTheirLifetimeThenDie)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) { manual(p, 0.5f); });
    EXPECT_FALSE(ps.isAlive());
    ps.emit(25);
    EXPECT_EQ(ps.particleCount(), 25);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive()) << "particles left keep a stopped system alive";

    engine.runFrames(29); // 0.48 s
    EXPECT_EQ(ps.particleCount(), 25);
    for (const Particle& p : ps.particles())
        EXPECT_NEAR(p.remainingLifetime, 0.5f - 29.0f / 60, 1e-4f);
    engine.runFrames(2); // 0.52 s
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, StopEndsEmissionWhileParticlesLiveOut)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        p.main().startLifetime = 0.5f;
        p.emission().rateOverTime = 60;
    });
    engine.runFrames(30);
    EXPECT_TRUE(ps.isPlaying());
    // Half a second at 60 a second gives about 30 births; the lower bound leaves room for rounding
    // and for the oldest particle reaching its 0.5 s.
    const int before = ps.particleCount();
    EXPECT_GE(before, 28);

    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    int last = before;
    // 31 frames are 0.517 s, just longer than the lifetime, so even a particle born right before
    // stop() is gone at the end.
    for (int frame = 0; frame < 31; ++frame)
    {
        engine.runFrames(1);
        EXPECT_LE(ps.particleCount(), last) << "no particle is born after stop, frame " << frame;
        last = ps.particleCount();
    }
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());

    ps.play();
    engine.runFrames(10);
    EXPECT_GT(ps.particleCount(), 0);
    // No frame runs before the next check, so the particles must vanish within the call.
    ps.stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, NeverHoldsMoreThanMaxParticles)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        p.main().maxParticles = 10;
        p.main().startLifetime = 5;
        p.emission().rateOverTime = 1000;
    });
    // The 40 particles over the cap are dropped. They are not kept for later.
    ps.emit(50);
    EXPECT_EQ(ps.particleCount(), 10);
    // The particles live 5 s, so none dies in this second and the 16 or so births due in each
    // frame must all be refused.
    for (int frame = 0; frame < 60; ++frame)
    {
        engine.runFrames(1);
        ASSERT_EQ(ps.particleCount(), 10);
    }
    EXPECT_EQ(ps.particles().size(), 10u);

    // Raising the cap makes room at the next emission.
    ps.main().maxParticles = 12;
    // Five are asked for but only two fit under the new cap.
    ps.emit(5);
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST(ParticleSystem, RateOverTimeEmitsRateTimesSeconds)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        // Longer than the test, so no particle dies and the count equals the number of births. The
        // tolerance of 1 allows for the fraction of a particle still due.
        p.main().startLifetime = 10;
        p.emission().rateOverTime = 30;
    });
    engine.runFrames(60);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    engine.runFrames(60);
    EXPECT_NEAR(ps.particleCount(), 60, 1);
}

TEST(ParticleSystem, BurstsFireAtTheirTimesAndRepeatTheirCycles)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        p.main().duration = 2;
        p.main().loop = false;
        p.main().startLifetime = 10;
        p.emission().rateOverTime = 0;
        // The fields are time, count, cycles and interval. The second burst fires 5 particles at
        // 0.5, 0.6 and 0.7 s, which are frames 30, 36 and 42.
        p.emission().bursts = {{0, 20, 1, 0}, {0.5f, 5, 3, 0.1f}};
    });
    const struct
    {
        // The rows from 27 to 45 sit three frames to either side of those firings. Frame 130 is
        // 2.17 s, past the duration, and shows that nothing fires again without looping.
        int frame; // total frames run
        int count;
    } expected[] = {{1, 20}, {27, 20}, {33, 25}, {39, 30}, {45, 35}, {60, 35}, {130, 35}};
    int ran = 0;
    for (const auto& e : expected)
    {
        // The table holds totals, so only the difference is run: 26 frames to get from frame 1 to
        // frame 27.
        engine.runFrames(e.frame - ran);
        ran = e.frame;
        EXPECT_EQ(ps.particleCount(), e.count) << "after frame " << e.frame;
    }
    EXPECT_FALSE(ps.isEmitting()) << "past its duration";
    EXPECT_TRUE(ps.isPlaying()) << "particles are still alive";
}

TEST(ParticleSystem, LoopingSystemBurstsEveryCycle)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        p.main().duration = 1;
        p.main().startLifetime = 10;
        p.emission().rateOverTime = 0;
        p.emission().bursts = {{0, 20, 1, 0}};
    });
    // The burst is due at 0, 1 and 2 s. The checks fall at 0.92, 1.08 and 2.08 s and find one, two
    // and three bursts.
    engine.runFrames(55);
    EXPECT_EQ(ps.particleCount(), 20);
    engine.runFrames(10);
    EXPECT_EQ(ps.particleCount(), 40);
    engine.runFrames(60);
    EXPECT_EQ(ps.particleCount(), 60);
}

TEST(ParticleSystem, StartDelayHoldsEmissionBack)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        p.main().startDelay = 0.5f;
        p.main().startLifetime = 10;
        p.emission().rateOverTime = 60;
    });
    // 0.47 s, just short of the delay: the system counts as playing while it waits, though it does
    // not emit yet.
    engine.runFrames(28);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 0);
    engine.runFrames(32);
    // One second has passed, of which the delay took half, leaving 0.5 s * 60 = 30 births.
    EXPECT_NEAR(ps.particleCount(), 30, 2);
}

// activeAfter is read only when existsAfter is true, so its value does not matter for Destroy.
struct StopActionCase
{
    ParticleStopAction action;
    bool activeAfter;
    bool existsAfter;
};

class ParticleStopActions : public ::testing::TestWithParam<StopActionCase>
{};

TEST_P(ParticleStopActions, RunWhenANonLoopingSystemHasFinished)
{
    const StopActionCase& c = GetParam();
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [&](ParticleSystem& p) {
        p.main().duration = 0.5f;
        p.main().loop = false;
        p.main().startLifetime = 0.25f;
        p.main().stopAction = c.action;
        p.emission().rateOverTime = 60;
    });
    // `ps` is a plain reference and cannot tell whether its object still exists. The Ref can be
    // tested for that once the stop action has run.
    const Ref<GameObject> object(ps.gameObject());

    engine.runFrames(20);
    EXPECT_TRUE(ps.isEmitting());
    engine.runFrames(15); // 0.58 s: past the duration, particles still alive
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    // The action has to wait for the last particle, so in every case the object is still shown
    // here.
    ASSERT_TRUE(object->activeSelf());

    engine.runFrames(15); // 0.83 s: the last particle died at 0.75 s
    ASSERT_EQ(static_cast<bool>(object), c.existsAfter);
    // After Destroy the system is gone with its object, and `ps` must not be touched any more.
    if (!object) return;
    EXPECT_EQ(object->activeSelf(), c.activeAfter);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isAlive());
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopActions,
                         ::testing::Values(StopActionCase{ParticleStopAction::None, true, true},
                                           StopActionCase{ParticleStopAction::Disable, false, true},
                                           StopActionCase{ParticleStopAction::Destroy, false, false}));

TEST(ParticleSystem, PlayOnAwakeStartsWhenShownAndHidingClears)
{
    Engine engine;
    ParticleSystem& ps = addSystem(engine, [](ParticleSystem& p) {
        p.main().startLifetime = 10;
        p.emission().rateOverTime = 60;
    });
    EXPECT_TRUE(ps.isPlaying());
    engine.runFrames(10);
    EXPECT_GT(ps.particleCount(), 0);

    ps.gameObject().setActive(false);
    EXPECT_FALSE(ps.isPlaying());
    // Hiding removes the particles at once, with no frame in between.
    EXPECT_EQ(ps.particleCount(), 0);
    ps.gameObject().setActive(true);
    EXPECT_TRUE(ps.isPlaying());
    // Showing the object again starts the system from the beginning; it does not resume where it
    // was hidden.
    EXPECT_NEAR(ps.time(), 0, 1e-6f);

    ParticleSystem& idle = addSystem(engine, [](ParticleSystem& p) { p.main().playOnAwake = false; });
    engine.runFrames(10);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.particleCount(), 0);
}

TEST(ParticleSystem, InstantiationCopiesTheModules)
{
    Engine engine;
    GameObject& templ = engine.createObject("Template");
    // Hidden before the component is added, so the template itself does not start playing and its
    // count is still 0 at the end.
    templ.setActive(false);
    ParticleSystem& ps = templ.addComponent<ParticleSystem>();
    ps.main().maxParticles = 7;
    ps.main().startColor = Color::black();
    // The burst is as large as the cap, so the copy holds exactly 7 after one frame, whatever the
    // default rate would add.
    ps.emission().bursts = {{0, 7, 1, 0}};
    ps.shape().shapeType = ParticleShapeType::Sphere;

    GameObject& copy = engine.instantiate(templ);
    copy.setActive(true);
    ParticleSystem* c = copy.getComponent<ParticleSystem>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->main().startColor, Color::black());
    EXPECT_EQ(c->shape().shapeType, ParticleShapeType::Sphere);
    engine.runFrames(1);
    EXPECT_EQ(c->particleCount(), 7);
    EXPECT_EQ(ps.particleCount(), 0);
}

} // namespace
} // namespace pm
