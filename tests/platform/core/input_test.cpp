// Input as the game reads it each frame: touch phases from fed events, no quick tap lost,
// and keys that count as pressed only in the frame they went down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/engine.h"

namespace pm {
namespace {

// One event as a backend feeds it between frames.
struct Feed
{
    // Declares the type and the field in one go. It is unscoped and comes first, so the scripts
    // can write {Feed::Down, 1}.
    enum Kind
    {
        Down,
        Move,
        Up,
        Cancel
    } kind;
    int finger;
    // The default lets scripts that test phases alone leave the position out.
    Vec2 position{};
};

// What is fed before one frame, and the touch list that frame must show.
struct FrameStep
{
    std::vector<Feed> feed; // fed before the frame runs
    const char* touches;    // what the frame shows: "finger:Phase" separated by spaces
};

// A named run of frames.
struct TouchScript
{
    // Also becomes the test's name in the report, so it must be unique among the scripts and made
    // of letters, digits or underscores.
    const char* name;
    std::vector<FrameStep> frames;
};

// Lists the phases without a default case, so a compiler can point out a newly added one. The
// fallback text matches no script, so an unexpected value fails the comparison.
const char* phaseName(TouchPhase p)
{
    switch (p)
    {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

std::string describe(const Input& in)
{
    std::string s;
    for (const Touch& t : in.touches())
    {
        // The separator goes before all entries but the first, giving for example "1:Moved
        // 2:Began" with no trailing space to upset the comparison.
        if (!s.empty()) s += ' ';
        s += std::to_string(t.fingerId) + ":" + phaseName(t.phase);
    }
    return s;
}

// A finger shows one phase per frame, so events that come faster are held back. A tap fed whole
// before frame 1 reads Began there and Ended in frame 2, and two such taps take four frames. A
// press made while an end is still waiting shows up one frame later, after that end.
const TouchScript kScripts[] = {
    {"QuickTapShowsBeganThenEnded",
     {{{{Feed::Down, 1}, {Feed::Up, 1}}, "1:Began"}, {{}, "1:Ended"}, {{}, ""}}},
    {"HoldMoveAndRelease",
     {{{{Feed::Down, 1, {10, 10}}}, "1:Began"},
      {{{Feed::Move, 1, {20, 10}}}, "1:Moved"},
      {{}, "1:Stationary"},
      {{{Feed::Up, 1, {20, 10}}}, "1:Ended"},
      {{}, ""}}},
    {"CancelShowsCanceled", {{{{Feed::Down, 3}}, "3:Began"}, {{{Feed::Cancel, 3}}, "3:Canceled"}, {{}, ""}}},
    {"TwoFingers",
     {{{{Feed::Down, 1}}, "1:Began"},
      {{{Feed::Down, 2}, {Feed::Move, 1, {5, 5}}}, "1:Moved 2:Began"},
      {{{Feed::Up, 1}}, "1:Ended 2:Stationary"},
      {{}, "2:Stationary"},
      {{{Feed::Up, 2}}, "2:Ended"},
      {{}, ""}}},
    {"DoubleTapBeforeOneFrameShowsBothTaps",
     {{{{Feed::Down, 1}, {Feed::Up, 1}, {Feed::Down, 1}, {Feed::Up, 1}}, "1:Began"},
      {{}, "1:Ended"},
      {{}, "1:Began"},
      {{}, "1:Ended"},
      {{}, ""}}},
    {"PressRightAfterAQuickTapWaitsForItsEnd",
     {{{{Feed::Down, 1}, {Feed::Up, 1}}, "1:Began"},
      {{{Feed::Down, 1}}, "1:Ended"},
      {{}, "1:Began"},
      {{}, "1:Stationary"}}},
    {"SecondDownOfAHeldFingerIsIgnored",
     {{{{Feed::Down, 1}}, "1:Began"}, {{{Feed::Down, 1}}, "1:Stationary"}, {{{Feed::Up, 1}}, "1:Ended"}}},
    {"StrayMoveOrUpIsIgnored", {{{{Feed::Move, 4}, {Feed::Up, 5}}, ""}, {{}, ""}}},
};

class TouchPhases : public testing::TestWithParam<TouchScript>
{};

TEST_P(TouchPhases, FollowTheFedEvents)
{
    Engine engine;
    Input& in = engine.input();
    int frame = 0;
    for (const FrameStep& f : GetParam().frames)
    {
        // Everything for the frame is fed before the step, because the step is what turns waiting
        // events into the touch list read afterwards.
        for (const Feed& e : f.feed)
        {
            switch (e.kind)
            {
            case Feed::Down:
                in.feedTouchDown(e.finger, e.position);
                break;
            case Feed::Move:
                in.feedTouchMove(e.finger, e.position);
                break;
            case Feed::Up:
                in.feedTouchUp(e.finger, e.position);
                break;
            case Feed::Cancel:
                // A cancel takes the same path as a release; the extra flag alone makes the phase
                // Canceled instead of Ended.
                in.feedTouchUp(e.finger, e.position, true);
                break;
            }
        }
        engine.step();
        ++frame;
        EXPECT_EQ(describe(in), f.touches) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, TouchPhases, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<TouchScript>& p) {
                             return std::string(p.param.name);
                         });

TEST(Input, TouchPositionsAndDeltasFollowTheFinger)
{
    Engine engine;
    Input& in = engine.input();
    in.feedTouchDown(1, {100, 200});
    engine.step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).position, (Vec2{100, 200}));
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{0, 0}));

    // Several moves in one frame add up to one delta.
    in.feedTouchMove(1, {110, 200});
    in.feedTouchMove(1, {130, 190});
    engine.step();
    EXPECT_EQ(in.getTouch(0).position, (Vec2{130, 190}));
    // Measured from the position the last frame showed, not between the two moves: 130 - 100 and
    // 190 - 200.
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{30, -10}));

    engine.step();
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{0, 0}));

    // The release comes at a new point with no move before it, and the ended touch must still
    // report that point.
    in.feedTouchUp(1, {140, 180});
    engine.step();
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(0).position, (Vec2{140, 180}));
}

TEST(Input, KeyDownCountsOnlyInTheFrameTheKeyWentDown)
{
    Engine engine;
    Input& in = engine.input();
    struct Frame
    {
        int feed; // +1 down, -1 up, 0 nothing, 2 down and up
        bool down;
        bool held;
    };
    // In frame 3 a second down arrives while the key is held, as key repeat does, and must not
    // count as a new press. In frame 6 the key goes down and up between two frames: the press is
    // still reported once, though the key is no longer held.
    const Frame frames[] = {{+1, true, true},  {0, false, true}, {+1, false, true}, {-1, false, false},
                            {0, false, false}, {2, true, false}, {0, false, false}};
    int n = 0;
    for (const Frame& f : frames)
    {
        // Down is fed before up, so that the value 2 means a quick tap. The other way round the
        // key would be left held.
        if (f.feed == +1 || f.feed == 2) in.feedKeyDown(Key::Escape);
        if (f.feed == -1 || f.feed == 2) in.feedKeyUp(Key::Escape);
        engine.step();
        ++n;
        EXPECT_EQ(in.getKeyDown(Key::Escape), f.down) << "frame " << n;
        EXPECT_EQ(in.getKey(Key::Escape), f.held) << "frame " << n;
        EXPECT_FALSE(in.getKeyDown(Key::Space)) << "frame " << n;
    }
}

TEST(Input, LosingFocusDropsTouchesAndKeys)
{
    Engine engine;
    Input& in = engine.input();
    in.feedTouchDown(1, {1, 1});
    in.feedKeyDown(Key::P);
    engine.step();
    // Fed but not yet seen by a frame, while finger 1 and the key have been. Losing focus must
    // clear both kinds: what is showing and what is waiting.
    in.feedTouchDown(2, {2, 2});
    engine.sendApplicationFocus(false);
    engine.step();
    // The touches vanish without an Ended or Canceled frame, so game code that waits for one of
    // those phases will not get it on loss of focus.
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.getKey(Key::P));
    EXPECT_FALSE(in.getKeyDown(Key::P));
}

} // namespace
} // namespace pm
