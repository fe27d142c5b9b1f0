// The heart shower of a likes reward: fifty pulses a few hundredths of a second apart, a
// heart particle each and no egg wobble, stopped at once when the egg stops taking taps.
#include "kd_egg_fixture.h"
#include "platform/render2d/particle_system.h"
#include "platform/tween/tween.h"

namespace eggtest {
namespace {

class HeartShower : public EggScreen
{
protected:
    // An emitter whose particles live long enough to be counted: one per pulse.
    pm::ParticleSystem& countingHearts()
    {
        auto& hearts = engine.createObject("HeartsParticle").addComponent<pm::ParticleSystem>();
        hearts.main().loop = false;
        hearts.main().playOnAwake = false;
        hearts.main().maxParticles = 200;
        hearts.main().startLifetime = pm::MinMax(100.0f, 100.0f);
        hearts.emission().rateOverTime = 0;
        egg->m_HeartsParticle = hearts;
        return hearts;
    }
};

TEST_F(HeartShower, FiftyPulsesInAboutTwoSecondsWithoutTheEggsWobble)
{
    build();
    pm::ParticleSystem& hearts = countingHearts();
    engine.step();
    egg->startHeartShower(50);
    EXPECT_EQ(hearts.particleCount(), 0); // the first pulse waits its pause
    const double start = engine.time().time();
    runUntil([&] { return hearts.particleCount() == 50; }, 5.0);
    const double took = engine.time().time() - start;
    EXPECT_EQ(hearts.particleCount(), 50);
    EXPECT_GE(took, 50 * 0.02);
    EXPECT_LE(took, 50 * 0.05 + 50.0 / 60.0);
    EXPECT_FALSE(pm::Tween::isTweening(*eggRenderer)); // no wobble: only the heart pulses
    runSeconds(1.0);
    EXPECT_EQ(hearts.particleCount(), 50);
}

TEST_F(HeartShower, StopsAtTheFirstPulseDueWhileTheEggTakesNoTaps)
{
    EggSetup far;
    far.requiredLikes = {100000, 200000, 300000}; // the reward hatches no egg
    build(far);
    pm::ParticleSystem& hearts = countingHearts();
    engine.step();
    // A reward through the likes: the shower of fifty starts with it.
    egg->UpdateLikes(100);
    runSeconds(0.5);
    const int before = hearts.particleCount();
    EXPECT_GT(before, 5);
    EXPECT_LT(before, 50);
    egg->setCanCrack(false);
    runSeconds(3.0);
    EXPECT_EQ(hearts.particleCount(), before);

    // Received while taps are off: the likes count, not a single heart shows.
    egg->startHeartShower(50);
    runSeconds(3.0);
    EXPECT_EQ(hearts.particleCount(), before);
}

} // namespace
} // namespace eggtest
