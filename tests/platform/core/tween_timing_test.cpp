// Tween timing on the simulated 60 fps clock: durations in frames, ping-pong and loops,
// delays, and scaled versus unscaled time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace pm {
namespace {

// Rounds to the nearest frame instead of truncating, so that a product a hair below a whole number
// does not lose a frame. 1.6 s gives 96.
int framesFor(float seconds)
{
    return static_cast<int>(std::lround(seconds * 60.0f));
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct DurationCase
{
    float seconds;
    Ease curve;
    EaseDir dir;
};

TEST(TweenTiming, MoveLandsExactlyOnItsEndAfterItsDurationInFrames)
{
    // Long and short durations are mixed with different curve shapes, since landing on the end
    // must not depend on what the curve yields near 1.
    const DurationCase cases[] = {
        {1.0f, Ease::Linear, EaseDir::In},  {0.5f, Ease::Quad, EaseDir::InOut},
        {1.6f, Ease::Quad, EaseDir::InOut}, {0.25f, Ease::Expo, EaseDir::Out},
        {0.3f, Ease::Bounce, EaseDir::Out}, {2.0f, Ease::Cubic, EaseDir::In},
    };
    for (const DurationCase& c : cases)
    {
        Engine engine;
        Transform& egg = engine.createObject("Egg").transform();
        egg.setPosition({0.3f, -1.7f, 0.0f});
        // These decimals have no exact float form, so start plus difference could round to a
        // neighbouring value. The exact comparison below needs the end value itself to be written
        // on the last frame.
        const Vec3 end{3.7f, -2.1f, 0.3f};
        int completions = 0;
        TweenHandle h =
            Tween::move(egg, end, c.seconds).ease(c.curve, c.dir).onComplete([&] { ++completions; });
        const int frames = framesFor(c.seconds);

        // Stops one frame short, so that ending too early fails here and ending too late fails
        // after the next frame.
        engine.runFrames(frames - 1);
        EXPECT_NE(egg.position(), end) << c.seconds << " s, one frame early";
        EXPECT_TRUE(h.isActive());
        EXPECT_EQ(completions, 0);

        engine.runFrames(1);
        EXPECT_EQ(egg.position(), end) << c.seconds << " s";
        EXPECT_FALSE(h.isActive());
        EXPECT_EQ(completions, 1);

        // Further frames must neither repeat the completion nor write the position again.
        engine.runFrames(5);
        EXPECT_EQ(egg.position(), end) << "a finished tween leaves the value alone";
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(engine.tweens().activeCount(), 0u);
    }
}

// One duration at one fixed frame step in seconds, with the frame on which the tween has to end:
// 0.7 s in steps of 1/30 s is 21 frames.
struct FrameRateCase
{
    double step;
    float seconds;
    int frames;
};

// Frame times are floats summed up; a sum a hair short of the duration must still end the tween.
TEST(TweenTiming, TweenEndsOnTheFrameItsDurationIsReachedAtOtherFrameRates)
{
    const FrameRateCase cases[] = {{0.1, 0.3f, 3}, {0.1, 0.7f, 7}, {1.0 / 30.0, 0.7f, 21}, {0.02, 0.14f, 7}};
    for (const FrameRateCase& c : cases)
    {
        // The clock passed in replaces the default 60 fps one, so each frame advances time by the
        // step of this case.
        Engine engine(nullptr, std::make_unique<SimulatedClock>(c.step));
        Transform& t = engine.createObject("Egg").transform();
        TweenHandle h = Tween::moveX(t, 1.0f, c.seconds);
        // Checking the frame before as well keeps any allowance for rounding small: it may close a
        // float error but must not end the tween a whole frame early.
        engine.runFrames(c.frames - 1);
        EXPECT_TRUE(h.isActive()) << c.seconds << " s in steps of " << c.step;
        engine.runFrames(1);
        EXPECT_FALSE(h.isActive()) << c.seconds << " s in steps of " << c.step;
        EXPECT_EQ(t.position().x, 1.0f);
    }
}

TEST(TweenTiming, LinearMoveIsHalfwayAtHalfItsDuration)
{
    Engine engine;
    Transform& t = engine.createObject("Coin").transform();
    t.setPosition({-2.0f, 4.0f, 0.0f});
    // No ease is set, so this also pins the default curve as linear: x goes from -2 to 6 and y
    // from 4 to 0, and both pass 2 on frame 30 of 60.
    Tween::move(t, {6.0f, 0.0f, 0.0f}, 1.0f);
    engine.runFrames(30);
    expectNear(t.position(), {2.0f, 2.0f, 0.0f}, 1e-4f, "halfway");
}

// The egg's squash: starts a tween and waits as long, as the game's sequences do.
class Squasher : public Behaviour<Squasher>
{
public:
    // Stays false unless the sequence gets past its wait, so a sequence that never resumes fails
    // the test too.
    bool finishedWhenResumed = false;

protected:
    void start() override { startSequence("Squash", squash()); }

private:
    Sequence squash()
    {
        // The handle is a local of the coroutine and so survives the wait, which lets the code
        // after it ask about this very tween.
        TweenHandle h = Tween::scale(transform(), {0.7f, 0.7f, 0.0f}, 1.6f).ease(Ease::Quad, EaseDir::InOut);
        co_await Wait::seconds(1.6f);
        // Both conditions count: the tween must have ended, and its exact end scale must already
        // be in place when the sequence goes on in that frame.
        finishedWhenResumed = !h.isActive() && transform().localScale() == Vec3{0.7f, 0.7f, 0.0f};
    }
};

// A sequence that starts a tween and waits as long must find it finished when it resumes.
TEST(TweenTiming, SequenceWaitingATweensDurationResumesAfterItEnds)
{
    Engine engine;
    Squasher& egg = engine.createObject("Egg").addComponent<Squasher>();
    // The wait takes 96 frames; the one added leaves a spare frame before the result is read.
    engine.runFrames(framesFor(1.6f) + 1);
    EXPECT_TRUE(egg.finishedWhenResumed);
}

TEST(TweenTiming, PingPongOverTwoLegsReturnsExactlyToTheStartOnAMirroredCurve)
{
    Engine engine;
    Transform& egg = engine.createObject("Egg").transform();
    const Vec3 start{1.0f, 1.0f, 1.0f};
    const Vec3 squashed{0.7f, 0.7f, 0.0f};
    int completions = 0;
    // Each leg counts as one loop, so two loops are one trip there and back, 192 frames in all,
    // with a single completion at the very end.
    Tween::scale(egg, squashed, 1.6f).ease(Ease::Quad, EaseDir::Out).pingPong().loops(2).onComplete([&] {
        ++completions;
    });
    const int leg = framesFor(1.6f);

    // Entry i holds the scale after frame i + 1 of the first leg, so the last entry is the turning
    // point.
    std::vector<Vec3> there;
    for (int i = 0; i < leg; ++i)
    {
        engine.runFrames(1);
        there.push_back(egg.localScale());
    }
    expectNear(egg.localScale(), squashed, 1e-5f, "end of the first leg");
    // On the way back, frame k after the turn shows what frame k before it showed.
    for (int k = 1; k < leg; ++k)
    {
        engine.runFrames(1);
        // With 96 frames a leg, k = 1 compares with entry 94, the scale after frame 95. Quad Out
        // is not symmetric, so easing afresh towards the start would fail: at k = 24 the mirrored
        // x is 1 - 0.3 * 0.9375 = 0.719, while a fresh curve would give 0.831.
        expectNear(egg.localScale(), there[static_cast<size_t>(leg - 1 - k)], 1e-4f, "mirrored return");
    }
    EXPECT_EQ(completions, 0);
    // The loop above stopped one frame short because the starting scale was never recorded in the
    // list. This frame brings it back, exactly and not just within a tolerance.
    engine.runFrames(1);
    EXPECT_EQ(egg.localScale(), start);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTiming, PingPongOverAnOddNumberOfLegsEndsOnTheEndValue)
{
    Engine engine;
    Transform& t = engine.createObject("Arrow").transform();
    // Three legs run 0 to 5, 5 to 0 and 0 to 5, so an odd count finishes on the target and an even
    // one on the start.
    Tween::moveLocalY(t, 5.0f, 0.5f).pingPong().loops(3);
    engine.runFrames(framesFor(0.5f) * 2);
    // This is a turn and not the end of the tween, so a small rounding error is allowed; the value
    // after the third leg has to be exact.
    EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-5f) << "back at the start after two legs";
    engine.runFrames(framesFor(0.5f));
    EXPECT_EQ(t.localPosition().y, 5.0f);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST(TweenTiming, LoopsWithoutPingPongRestartFromTheStart)
{
    Engine engine;
    Transform& t = engine.createObject("Spark").transform();
    int completions = 0;
    Tween::moveX(t, 1.0f, 0.5f).loops(3).onComplete([&] { ++completions; });
    engine.runFrames(15);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f) << "first leg, halfway";
    engine.runFrames(30);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f) << "second leg, halfway again";
    // Frame 60 is the boundary between two legs, and it already shows the start of the third leg,
    // 0, rather than the end of the second, 1.
    engine.runFrames(15);
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f) << "third leg starts over";
    // Brings the count to 89 of 90 frames. The two earlier leg ends must not have counted as
    // completions.
    engine.runFrames(29);
    EXPECT_EQ(completions, 0);
    engine.runFrames(1);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTiming, EndlessLoopsKeepGoingAndNeverComplete)
{
    Engine engine;
    GameObject& glow = engine.createObject("Glow");
    bool completed = false;
    // A negative loop count means no last leg, so the callback must stay unused however long the
    // engine runs.
    TweenHandle h = Tween::moveLocalX(glow.transform(), 2.0f, 0.5f).pingPong().loops(-1).onComplete([&] {
        completed = true;
    });
    const int leg = framesFor(0.5f);
    engine.runFrames(leg * 40); // an even number of legs: back at the start
    // The tolerance is wider than in the short tests because 1200 frame times have been added up
    // by now.
    EXPECT_NEAR(glow.transform().localPosition().x, 0.0f, 1e-3f);
    engine.runFrames(leg / 2);
    EXPECT_NEAR(glow.transform().localPosition().x, 1.0f, 1e-3f);
    // Completes leg 41, an odd one, so the value is at the far end and about to turn.
    engine.runFrames(leg / 2);
    EXPECT_NEAR(glow.transform().localPosition().x, 2.0f, 1e-3f);
    EXPECT_TRUE(h.isActive());
    EXPECT_TRUE(Tween::isTweening(glow));
    EXPECT_FALSE(completed);
}

TEST(TweenTiming, DelayWaitsThenReadsTheStartValueWhenItStarts)
{
    Engine engine;
    Transform& t = engine.createObject("Panel").transform();
    int completions = 0;
    TweenHandle h = Tween::move(t, {10.0f, 0.0f, 0.0f}, 0.5f).delay(0.5f).onComplete([&] { ++completions; });
    engine.runFrames(10);
    EXPECT_EQ(t.position(), Vec3::zero()) << "nothing moves during the delay";
    // This write only matters if the start value is read after the delay, which the halfway check
    // below tells apart.
    t.setPosition({4.0f, 2.0f, 0.0f}); // moved by someone else before the tween starts
    engine.runFrames(19);
    EXPECT_EQ(t.position(), (Vec3{4.0f, 2.0f, 0.0f})) << "still delayed on frame 29";
    EXPECT_TRUE(h.isActive());
    engine.runFrames(16);
    // Frame 45 is 15 frames into the move. From (4, 2) to (10, 0) the middle is (7, 1); a start
    // value taken when the tween was created would give (5, 0).
    expectNear(t.position(), {7.0f, 1.0f, 0.0f}, 1e-4f, "halfway from where it was at the start");
    engine.runFrames(14);
    EXPECT_EQ(completions, 0);
    engine.runFrames(1);
    EXPECT_EQ(t.position(), (Vec3{10.0f, 0.0f, 0.0f}));
    EXPECT_EQ(completions, 1);
}

TEST(TweenTiming, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes)
{
    Engine engine;
    Transform& game = engine.createObject("Egg").transform();
    Transform& menu = engine.createObject("PausePanel").transform();
    int gameDone = 0;
    int menuDone = 0;
    TweenHandle scaled = Tween::moveX(game, 1.0f, 0.5f).onComplete([&] { ++gameDone; });
    // The delay has to ignore the time scale as well: 0.25 s and 0.5 s make the 45 frames run
    // below, all of them at scale 0.
    Tween::moveX(menu, 1.0f, 0.5f).delay(0.25f).ignoreTimeScale().onComplete([&] { ++menuDone; });
    engine.time().setTimeScale(0.0f);
    engine.runFrames(framesFor(0.75f));
    EXPECT_EQ(menu.position().x, 1.0f);
    EXPECT_EQ(menuDone, 1);
    EXPECT_EQ(game.position().x, 0.0f);
    EXPECT_TRUE(scaled.isActive());
    EXPECT_EQ(gameDone, 0);

    engine.time().setTimeScale(1.0f);
    // The scaled tween needs its full 30 frames from here, as the frozen frames added nothing to
    // its elapsed time.
    engine.runFrames(framesFor(0.5f));
    EXPECT_EQ(game.position().x, 1.0f);
    EXPECT_EQ(gameDone, 1);
}

TEST(TweenTiming, HalfTimeScaleTakesTwiceTheFrames)
{
    Engine engine;
    Transform& t = engine.createObject("Egg").transform();
    engine.time().setTimeScale(0.5f);
    TweenHandle h = Tween::moveY(t, 3.0f, 0.5f);
    // At half scale a frame adds 1/120 s, so 0.5 s takes 60 frames, and the tween must still be
    // active after 59.
    engine.runFrames(framesFor(0.5f) * 2 - 1);
    EXPECT_TRUE(h.isActive());
    engine.runFrames(1);
    EXPECT_EQ(t.position().y, 3.0f);
    EXPECT_FALSE(h.isActive());
}

TEST(TweenTiming, ZeroLengthTweenLandsOnTheFirstFrame)
{
    Engine engine;
    Transform& t = engine.createObject("Egg").transform();
    bool done = false;
    // With no duration there is no fraction of elapsed time to ease. The end value and the
    // completion both arrive on the first frame run after the call.
    Tween::scale(t, {2.0f, 2.0f, 2.0f}, 0.0f).onComplete([&] { done = true; });
    engine.runFrames(1);
    EXPECT_EQ(t.localScale(), (Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(done);
}

} // namespace
} // namespace pm
