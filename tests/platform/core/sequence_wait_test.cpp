// The waits of a timed sequence on the simulated 60 fps clock: in which frame, and in which
// phase of the frame, each kind of wait resumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/engine.h"

namespace pm {
namespace {

// Runs `action` from its update on one given frame (0: never).
class FrameHook : public Component
{
public:
    std::function<void(FrameHook&)> action;
    long long onFrame = 0;
    std::vector<std::string>* log = nullptr;

protected:
    void update() override
    {
        if (log) log->push_back("update@" + std::to_string(engine().time().frameCount()));
        if (engine().time().frameCount() == onFrame && action) action(*this);
    }
    void lateUpdate() override
    {
        if (log) log->push_back("lateUpdate@" + std::to_string(engine().time().frameCount()));
    }
};

// Awaits one wait and records the frame it resumed in.
template <class W> Sequence waitOnce(W wait, Engine& e, long long& resumedAt)
{
    co_await wait;
    resumedAt = e.time().frameCount();
}

// Starts `seq` on a fresh component from its update on `frame`, or right away for frame 0.
FrameHook& startOn(Engine& e, long long frame, std::function<Sequence()> seq)
{
    FrameHook& h = e.createObject("Runner").addComponent<FrameHook>();
    if (frame == 0)
        h.startSequence("Wait", seq());
    else
    {
        h.onFrame = frame;
        h.action = [seq](FrameHook& self) { self.startSequence("Wait", seq()); };
    }
    return h;
}

// A seconds wait started on a frame, and the frame it must resume in.
struct SecondsCase
{
    float seconds;
    long long startFrame;
    long long resumeFrame;
};

// 0.2 s is exactly 12 frames at 60 fps; a wait never ends in the frame it began.
const SecondsCase kSecondsCases[] = {
    {0.2f, 0, 12}, {0.2f, 5, 17}, {0.0f, 3, 4},  {-1.0f, 3, 4},   {1.0f / 60.0f, 3, 4}, {0.03f, 0, 2},
    {0.5f, 1, 31}, {1.0f, 0, 60}, {1.6f, 2, 98}, {2.5f, 10, 160}, {10.0f, 0, 600},      {0.2f, 3000, 3012},
};

class SecondsWait : public testing::TestWithParam<SecondsCase>
{};

TEST_P(SecondsWait, ResumesOnTheFirstFrameThatMuchGameTimeLater)
{
    const SecondsCase& c = GetParam();
    Engine engine;
    long long resumedAt = -1;
    startOn(engine, c.startFrame, [&] { return waitOnce(Wait::seconds(c.seconds), engine, resumedAt); });
    engine.runFrames(static_cast<int>(c.resumeFrame) - 1);
    EXPECT_EQ(resumedAt, -1) << "resumed a frame early";
    engine.runFrames(1);
    EXPECT_EQ(resumedAt, c.resumeFrame);
}

INSTANTIATE_TEST_SUITE_P(Durations, SecondsWait, testing::ValuesIn(kSecondsCases),
                         [](const testing::TestParamInfo<SecondsCase>& p) {
                             const int ms = static_cast<int>(p.param.seconds * 1000.0f);
                             return (ms < 0 ? "Minus" : "") + std::to_string(ms < 0 ? -ms : ms) +
                                    "msFromFrame" + std::to_string(p.param.startFrame);
                         });

// A time scale and how many frames 0.2 s of game and of real time take under it.
struct ScaleCase
{
    float timeScale;
    int gameFrames; // frames for Wait::seconds(0.2), -1 when it never resumes
    int realFrames; // frames for Wait::realSeconds(0.2)
};

TEST(SequenceWait, TimeScaleStretchesGameWaitsAndNotRealOnes)
{
    const ScaleCase cases[] = {{1.0f, 12, 12}, {0.5f, 24, 12}, {2.0f, 6, 12}, {0.0f, -1, 12}};
    for (const ScaleCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        Engine engine;
        engine.time().setTimeScale(c.timeScale);
        long long game = -1, real = -1;
        FrameHook& h = engine.createObject("Runner").addComponent<FrameHook>();
        h.startSequence("Game", waitOnce(Wait::seconds(0.2f), engine, game));
        h.startSequence("Real", waitOnce(Wait::realSeconds(0.2f), engine, real));
        engine.runFrames(600);
        EXPECT_EQ(game, c.gameFrames);
        EXPECT_EQ(real, c.realFrames);
    }
}

TEST(SequenceWait, TimeScaleZeroFreezesASecondsWaitUntilTimeRunsAgain)
{
    Engine engine;
    long long resumedAt = -1;
    engine.createObject("Runner").addComponent<FrameHook>().startSequence(
        waitOnce(Wait::seconds(0.2f), engine, resumedAt));
    engine.runFrames(6); // 0.1 s of the wait has passed
    engine.time().setTimeScale(0);
    engine.runFrames(100);
    EXPECT_EQ(resumedAt, -1);
    engine.time().setTimeScale(1);
    engine.runFrames(6);
    EXPECT_EQ(resumedAt, 112);
}

// Awaits a frame wait `times` times, logging the frame of each resumption.
Sequence frameLoop(Wait::FrameAwaiter wait, int times, std::vector<std::string>& log, Engine& e)
{
    for (int i = 0; i < times; ++i)
    {
        co_await wait;
        log.push_back("seq@" + std::to_string(e.time().frameCount()));
    }
}

TEST(SequenceWait, NextFrameResumesAfterTheUpdatesOfTheNextFrame)
{
    Engine engine;
    std::vector<std::string> log;
    FrameHook& h = engine.createObject("Runner").addComponent<FrameHook>();
    h.onFrame = 1;
    h.action = [&](FrameHook& self) { self.startSequence(frameLoop(Wait::nextFrame(), 2, log, engine)); };
    engine.runFrames(1);
    h.log = &log;
    engine.runFrames(3);
    const std::vector<std::string> expected{"update@2", "seq@2",        "lateUpdate@2", "update@3",
                                            "seq@3",    "lateUpdate@3", "update@4",     "lateUpdate@4"};
    EXPECT_EQ(log, expected);
}

TEST(SequenceWait, EndOfFrameResumesAfterLateUpdateInTheSameFrame)
{
    Engine engine;
    std::vector<std::string> log;
    FrameHook& h = engine.createObject("Runner").addComponent<FrameHook>();
    h.log = &log;
    h.onFrame = 2;
    h.action = [&](FrameHook& self) { self.startSequence(frameLoop(Wait::endOfFrame(), 2, log, engine)); };
    engine.runFrames(3);
    // Awaited again from the end of frame 2, it resumes at the end of frame 3.
    const std::vector<std::string> expected{"update@1", "lateUpdate@1", "update@2",     "lateUpdate@2",
                                            "seq@2",    "update@3",     "lateUpdate@3", "seq@3"};
    EXPECT_EQ(log, expected);

    // Between frames it resumes at the end of the next frame.
    log.clear();
    h.log = nullptr;
    h.startSequence(frameLoop(Wait::endOfFrame(), 1, log, engine));
    EXPECT_TRUE(log.empty());
    engine.runFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"seq@4"});
}

// Waits until `flag`, counting how often the condition is tested.
Sequence untilFlag(const bool& flag, int& tests, long long& resumedAt, Engine& e)
{
    co_await Wait::until([&] {
        ++tests;
        return flag;
    });
    resumedAt = e.time().frameCount();
}

TEST(SequenceWait, UntilIsTestedOncePerLaterFrame)
{
    struct Case
    {
        long long setOnFrame; // the flag is set from an update on this frame (0: before the start)
        long long resumeFrame;
        int tests;
    };
    // Started in the update of frame 2; the flag is set in updates, which run before sequences.
    const Case cases[] = {{5, 5, 3}, {0, 3, 1}, {3, 3, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flag set on frame " << c.setOnFrame);
        Engine engine;
        bool flag = c.setOnFrame == 0;
        int tests = 0;
        long long resumedAt = -1;
        startOn(engine, 2, [&] { return untilFlag(flag, tests, resumedAt, engine); });
        FrameHook& setter = engine.createObject("Setter").addComponent<FrameHook>();
        setter.onFrame = c.setOnFrame;
        setter.action = [&](FrameHook&) { flag = true; };
        engine.runFrames(10);
        EXPECT_EQ(resumedAt, c.resumeFrame);
        EXPECT_EQ(tests, c.tests);
    }
}

} // namespace
} // namespace pm
