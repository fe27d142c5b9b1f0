// How tweens end: cancelled by object or handle, orphaned by a destroyed target, completed
// in start order with callbacks that start and cancel tweens; and pooled records reused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace pm {
namespace {

TEST(TweenLifetime, CancelByObjectStopsAllItsTweensAndCallsWithoutCallbacks)
{
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    GameObject& coin = engine.createObject("Coin");
    std::vector<std::string> fired;
    float lastValue = -1.0f;
    Tween::move(egg.transform(), {5.0f, 0.0f, 0.0f}, 1.0f).onComplete([&] { fired.push_back("move"); });
    Tween::scale(egg.transform(), {2.0f, 2.0f, 2.0f}, 1.0f).delay(0.5f).onComplete([&] {
        fired.push_back("scale");
    });
    Tween::value(egg, 0.0f, 1.0f, 1.0f, [&](float v) { lastValue = v; }).onComplete([&] {
        fired.push_back("value");
    });
    Tween::delayedCall(egg, 0.5f, [&] { fired.push_back("call"); });
    Tween::moveY(coin.transform(), 3.0f, 1.0f).onComplete([&] { fired.push_back("coin"); });

    engine.runFrames(15);
    const Vec3 eggAt = egg.transform().position();
    const float valueAt = lastValue;
    EXPECT_TRUE(Tween::isTweening(egg));
    EXPECT_EQ(Tween::cancel(egg.transform()), 4) << "the transform overload cancels for its object";
    EXPECT_FALSE(Tween::isTweening(egg));
    EXPECT_TRUE(Tween::isTweening(coin));

    engine.runFrames(60);
    EXPECT_EQ(fired, std::vector<std::string>{"coin"});
    EXPECT_EQ(egg.transform().position(), eggAt) << "a cancelled tween stays where it was";
    EXPECT_EQ(egg.transform().localScale(), Vec3::one());
    EXPECT_EQ(lastValue, valueAt);
    EXPECT_EQ(Tween::cancel(egg), 0);
}

TEST(TweenLifetime, CancelledHandleStopsOnlyItsTween)
{
    Engine engine;
    Transform& t = engine.createObject("Egg").transform();
    bool xDone = false;
    bool yDone = false;
    TweenHandle x = Tween::moveX(t, 1.0f, 0.5f).onComplete([&] { xDone = true; });
    Tween::moveY(t, 1.0f, 0.5f).onComplete([&] { yDone = true; });
    engine.runFrames(10);
    x.cancel();
    EXPECT_FALSE(x.isActive());
    engine.runFrames(30);
    EXPECT_FALSE(xDone);
    EXPECT_TRUE(yDone);
    EXPECT_LT(t.position().x, 1.0f);
    EXPECT_EQ(t.position().y, 1.0f);
}

enum class Doomed
{
    Target,
    Parent
};

TEST(TweenLifetime, DestroyedTargetEndsItsTweenSilentlyAndFreesTheRecord)
{
    for (Doomed doomed : {Doomed::Target, Doomed::Parent})
    {
        Engine engine;
        GameObject& tray = engine.createObject("Tray");
        GameObject& egg = engine.createObject("Egg", &tray.transform());
        int completions = 0;
        TweenHandle h =
            Tween::moveLocal(egg.transform(), {0.0f, 8.0f, 0.0f}, 1.0f).onComplete([&] { ++completions; });
        Tween::delayedCall(egg, 0.8f, [&] { ++completions; });
        engine.runFrames(30);
        const size_t pool = engine.tweens().poolSize();

        engine.destroy(doomed == Doomed::Target ? egg : tray);
        engine.runFrames(60);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(h.isActive());
        EXPECT_EQ(engine.tweens().activeCount(), 0u);

        // The freed records serve the next tweens; the pool does not grow.
        GameObject& next = engine.createObject("NextEgg");
        Tween::moveX(next.transform(), 1.0f, 1.0f);
        Tween::moveY(next.transform(), 1.0f, 1.0f);
        EXPECT_EQ(engine.tweens().poolSize(), pool);
        engine.runFrames(60);
        EXPECT_EQ(next.transform().position(), (Vec3{1.0f, 1.0f, 0.0f}));
    }
}

TEST(TweenLifetime, OwnerlessDelayedCallOutlivesObjectsAndCanBeCancelled)
{
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    int fired = 0;
    Tween::delayedCall(0.5f, [&] { ++fired; });
    TweenHandle cancelled = Tween::delayedCall(0.5f, [&] { fired += 100; });
    engine.destroy(egg);
    engine.runFrames(1);
    cancelled.cancel();
    engine.runFrames(28);
    EXPECT_EQ(fired, 0);
    engine.runFrames(1);
    EXPECT_EQ(fired, 1);
}

// Records are handed out from the free list, so pool order is not start order; callbacks
// must still follow start order, and every value of the frame is set before any of them.
TEST(TweenLifetime, CallbacksOfTweensEndingTogetherFireInStartOrderAfterAllValuesAreSet)
{
    Engine engine;
    std::vector<Transform*> eggs;
    for (int i = 0; i < 5; ++i)
        eggs.push_back(&engine.createObject("Egg" + std::to_string(i)).transform());
    // Five records in the pool, freed so that reuse hands them out in reverse.
    for (Transform* t : eggs)
        Tween::moveX(*t, 1.0f, 0.1f);
    engine.runFrames(6);
    ASSERT_EQ(engine.tweens().activeCount(), 0u);

    std::vector<int> order;
    std::vector<bool> lastWasSetFirst;
    for (int i = 0; i < 5; ++i)
    {
        Tween::moveY(*eggs[static_cast<size_t>(i)], 2.0f, 0.5f).onComplete([&, i] {
            order.push_back(i);
            lastWasSetFirst.push_back(eggs.back()->position().y == 2.0f);
        });
    }
    EXPECT_EQ(engine.tweens().poolSize(), 5u);
    engine.runFrames(30);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(lastWasSetFirst, std::vector<bool>(5, true));
}

TEST(TweenLifetime, CallbackMayStartATweenAndCancelOneEndingInTheSameFrame)
{
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    GameObject& shell = engine.createObject("Shell");
    std::vector<std::string> fired;
    TweenHandle chained;
    Tween::moveX(egg.transform(), 1.0f, 0.5f).onComplete([&] {
        fired.push_back("first");
        Tween::cancel(shell);
        chained = Tween::moveX(egg.transform(), 3.0f, 0.5f).onComplete([&] { fired.push_back("chained"); });
    });
    Tween::moveY(shell.transform(), 1.0f, 0.5f).onComplete([&] { fired.push_back("shell"); });

    engine.runFrames(30);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    EXPECT_EQ(shell.transform().position().y, 1.0f) << "its value was set before the other callback ran";
    EXPECT_TRUE(chained.isActive());
    EXPECT_EQ(egg.transform().position().x, 1.0f);

    // The chained tween starts from where the first ended, on the next frame, for its full length.
    engine.runFrames(15);
    EXPECT_NEAR(egg.transform().position().x, 2.0f, 1e-4f);
    engine.runFrames(14);
    EXPECT_EQ(fired.size(), 1u);
    engine.runFrames(1);
    EXPECT_EQ(egg.transform().position().x, 3.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "chained"}));
}

// Cancelling from inside the update, midway or on the very last value, must end the tween
// once: no completion, and the active count back to zero rather than wrapped round.
TEST(TweenLifetime, ValueUpdateMayCancelItsOwnTween)
{
    for (float cancelAt : {5.0f, 10.0f})
    {
        Engine engine;
        GameObject& meter = engine.createObject("Meter");
        std::vector<float> seen;
        bool completed = false;
        TweenHandle h;
        h = Tween::value(meter, 0.0f, 10.0f, 1.0f, [&](float v) {
                seen.push_back(v);
                if (v >= cancelAt) h.cancel();
            }).onComplete([&] { completed = true; });
        engine.runFrames(70);
        ASSERT_FALSE(seen.empty());
        EXPECT_GE(seen.back(), cancelAt);
        EXPECT_LT(seen.back(), cancelAt + 1.0f);
        EXPECT_FALSE(completed) << "cancelled at " << cancelAt;
        EXPECT_FALSE(h.isActive());
        EXPECT_EQ(engine.tweens().activeCount(), 0u) << "cancelled at " << cancelAt;
    }
}

TEST(TweenLifetime, ThrowingCallbackIsLoggedAndTheOthersStillRun)
{
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    bool secondRan = false;
    Tween::delayedCall(egg, 0.1f, [] { throw std::runtime_error("no egg data"); });
    Tween::delayedCall(egg, 0.1f, [&] { secondRan = true; });
    LogCapture log;
    engine.runFrames(6);
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(log.count(LogLevel::Error, "'Egg'"), 1);
    EXPECT_TRUE(log.contains("no egg data"));
}

// Sets everything a stale handle could change and checks the tween it must not reach.
void expectStaleHandleIsInert(const TweenHandle& stale, const TweenHandle& live, Engine& engine,
                              bool& completed)
{
    EXPECT_FALSE(stale.isActive());
    stale.loops(-1).delay(5.0f).onComplete([] { FAIL() << "a stale handle reached a newer tween"; });
    stale.cancel();
    EXPECT_TRUE(live.isActive());
    engine.runFrames(30);
    EXPECT_TRUE(completed);
}

// Handles name a record by index and serial: neither a handle from an earlier engine (whose
// records had the same indices) nor one of a finished tween may reach the record's new tween.
TEST(TweenLifetime, StaleHandlesNeverReachALaterTweenInTheSameRecord)
{
    TweenHandle fromEarlierEngine;
    {
        Engine earlier;
        fromEarlierEngine = Tween::moveX(earlier.createObject("Egg").transform(), 1.0f, 0.5f);
    }
    Engine engine;
    Transform& t = engine.createObject("Egg").transform();
    bool firstDone = false;
    TweenHandle first = Tween::moveX(t, 1.0f, 0.5f).onComplete([&] { firstDone = true; });
    expectStaleHandleIsInert(fromEarlierEngine, first, engine, firstDone);

    bool secondDone = false;
    TweenHandle second = Tween::moveY(t, 1.0f, 0.5f).onComplete([&] { secondDone = true; });
    ASSERT_EQ(engine.tweens().poolSize(), 1u) << "the second tween reuses the first one's record";
    expectStaleHandleIsInert(first, second, engine, secondDone);
    EXPECT_FALSE(TweenHandle{}.isActive());
}

} // namespace
} // namespace pm
