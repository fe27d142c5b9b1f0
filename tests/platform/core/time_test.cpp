// Game time on the engine's clock: frame count, scaled and unscaled time and deltas, and
// running for a span of real time.
#include <gtest/gtest.h>

#include "platform/scene/engine.h"

namespace pm {
namespace {

TEST(Time, FramesAdvanceTheClockByOneStepEach)
{
    struct Case
    {
        float timeScale;
        float expectedScale; // what the engine keeps: negative scales clamp to 0
    };
    const Case cases[] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {2.0f, 2.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        Engine engine;
        Time& t = engine.time();
        EXPECT_EQ(t.frameCount(), 0);
        EXPECT_EQ(t.time(), 0.0);
        t.setTimeScale(c.timeScale);
        EXPECT_EQ(t.timeScale(), c.expectedScale);
        engine.runFrames(90);
        EXPECT_EQ(t.frameCount(), 90);
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(t.deltaTime(), c.expectedScale / 60.0f);
        EXPECT_NEAR(t.unscaledTime(), 1.5, 1e-9);
        EXPECT_NEAR(t.realtimeSinceStartup(), 1.5, 1e-9);
        EXPECT_NEAR(t.time(), 1.5 * static_cast<double>(c.expectedScale), 1e-9);
    }
}

// Reads the clock from inside a frame, where game code reads it.
class ClockReader : public Component
{
public:
    long long frame = -1;
    double time = -1;
    float delta = -1;

protected:
    void update() override
    {
        frame = engine().time().frameCount();
        time = engine().time().time();
        delta = engine().time().deltaTime();
    }
};

TEST(Time, TheFirstFrameIsFrameOneAndAChangedScaleTakesEffectNextFrame)
{
    Engine engine;
    ClockReader& r = engine.createObject("Clock").addComponent<ClockReader>();
    engine.step();
    EXPECT_EQ(r.frame, 1);
    EXPECT_NEAR(r.time, 1.0 / 60.0, 1e-12);
    engine.time().setTimeScale(3);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 60.0f); // this frame is already sampled
    engine.step();
    EXPECT_EQ(r.frame, 2);
    EXPECT_FLOAT_EQ(r.delta, 3.0f / 60.0f);
    EXPECT_NEAR(r.time, 4.0 / 60.0, 1e-12);
}

TEST(Time, RunForCountsRealTimeWithTheClocksStep)
{
    struct Case
    {
        double step;
        double seconds;
        long long frames;
    };
    const Case cases[] = {{1.0 / 60.0, 1.0, 60}, {0.1, 1.0, 10}, {0.25, 0.6, 3}, {1.0 / 30.0, 2.0, 60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " for " << c.seconds << " s");
        Engine engine(nullptr, std::make_unique<SimulatedClock>(c.step));
        engine.time().setTimeScale(0.5f); // run for real time, whatever the game time does
        engine.runFor(c.seconds);
        EXPECT_EQ(engine.time().frameCount(), c.frames);
    }
}

TEST(Time, QuitStopsRunningFrames)
{
    Engine engine;
    engine.runFrames(2);
    engine.quit();
    EXPECT_TRUE(engine.quitRequested());
    engine.runFrames(10);
    EXPECT_EQ(engine.time().frameCount(), 2);
}

} // namespace
} // namespace pm
