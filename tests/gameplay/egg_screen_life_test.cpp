// The egg screen at rest is alive: the egg breathes and blinks, and after a pause without
// taps the tap hint comes back (and goes at the next touch), but never while the egg is busy.
#include <gtest/gtest.h>

#include <algorithm>

#include "kd_egg_fixture.h"

namespace eggtest {
namespace {

class EggScreenLife : public EggScreen
{};

TEST_F(EggScreenLife, AtRestTheEggBreathesAndBlinks)
{
    build();
    pm::GameObject* breath = at("World/PictureArea/EggMain/EggBreath");
    ASSERT_NE(breath, nullptr);
    float low = 10, high = 0;
    int closedFrames = 0, blinks = 0;
    bool wasClosed = false;
    for (int frame = 0; frame < 10 * 60; ++frame)
    {
        engine.step();
        const float s = breath->transform().localScale().y;
        low = std::min(low, s);
        high = std::max(high, s);
        const bool closed = nameOf(faceRenderer->sprite()) == "face_blink";
        closedFrames += closed ? 1 : 0;
        blinks += closed && !wasClosed ? 1 : 0;
        wasClosed = closed;
    }
    EXPECT_GT(high - low, 0.02f) << "the breath swells and settles";
    EXPECT_GE(blinks, 2) << "ten seconds hold a few blinks";
    EXPECT_LT(closedFrames, blinks * 12) << "each blink is a moment, not a stare";
    EXPECT_LT(runUntil([&] { return nameOf(faceRenderer->sprite()) == "face_normal"; }, 0.5), 0.5)
        << "the eyes open again";
}

TEST_F(EggScreenLife, TheTapHintComesBackAfterAPauseAndGoesAtTheNextTouch)
{
    build();
    taps(6); // past the first likes the game itself puts the hint away
    ASSERT_FALSE(tapHint->activeSelf());
    runSeconds(4.0);
    EXPECT_FALSE(tapHint->activeSelf()) << "too soon";
    runSeconds(1.5);
    EXPECT_TRUE(tapHint->activeSelf()) << "back after a pause";
    tap();
    EXPECT_EQ(egg->currentLikes(), 7) << "the hint takes no like away";
    engine.step();
    EXPECT_FALSE(tapHint->activeSelf()) << "gone at the touch";

    // While the egg hatches it takes no taps: no hint over the show.
    egg->UpdateLikes(100 - egg->currentLikes() - 1);
    tap();
    ASSERT_FALSE(egg->canCrack());
    runSeconds(6.0);
    EXPECT_FALSE(tapHint->activeSelf());
}

} // namespace
} // namespace eggtest
