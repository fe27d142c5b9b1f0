// The fever bar: its drain rates, what counts as full, and the passage from a full bar
// through "BONUS TIME!" and the minigame back to an empty bar and live taps.
#include <gtest/gtest.h>

#include "kd_egg_fixture.h"

namespace eggtest {
namespace {

using pm::Prefs;

class FeverBar : public EggScreen
{};

TEST_F(FeverBar, DrainsFasterAboveThreeQuartersAndOnceTheMinigameHasGrown)
{
    struct Case
    {
        int minigameMax;
        float fill;
        float divisor;
    };
    const Case cases[] = {
        {10, 0.74f, 3.85f}, {10, 0.75f, 3.85f}, {10, 0.76f, 3.0f}, {40, 0.74f, 3.85f}, {40, 0.76f, 3.0f},
        {41, 0.74f, 3.35f}, {50, 0.74f, 3.35f}, {50, 0.76f, 2.5f}, {50, 0.99f, 2.5f},
    };
    build();
    for (const Case& c : cases)
    {
        Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, c.minigameMax);
        feverBar->setFillAmount(c.fill);
        engine.step();
        EXPECT_NEAR(fever(), c.fill - engine.time().deltaTime() / c.divisor, 1e-6f)
            << "fill " << c.fill << ", minigame of " << c.minigameMax;
    }
}

TEST_F(FeverBar, AnIdleBarEmptiesAndStopsAtZero)
{
    build();
    feverBar->setFillAmount(0.002f);
    engine.step();
    EXPECT_EQ(fever(), 0.0f);
    engine.step();
    EXPECT_EQ(fever(), 0.0f);
}

TEST_F(FeverBar, OnlyAnExactlyFullBarStartsThePassage)
{
    build();
    feverBar->setFillAmount(0.999f);
    engine.step();
    EXPECT_TRUE(egg->canCrack());
    EXPECT_LT(fever(), 0.999f);
    EXPECT_FALSE(bannerTxt->gameObject().activeSelf());

    // The bar clamps what a tap would push past 1, which is what makes it full.
    feverBar->setFillAmount(0.995f);
    tap();
    EXPECT_EQ(egg->currentLikes(), 1);
    EXPECT_EQ(fever(), 1.0f);
    EXPECT_FALSE(egg->canCrack());
    EXPECT_TRUE(bannerTxt->gameObject().activeSelf());
    EXPECT_EQ(bannerTxt->text(), "BONUS TIME!");
    EXPECT_EQ(audio().playCount("snd_spaceyWoosh"), 1);
}

TEST_F(FeverBar, AFullBarShowsBonusTimeThenTheMinigameThenGivesTheTapsBack)
{
    build();
    feverBar->setFillAmount(1.0f);
    engine.step();
    ASSERT_FALSE(egg->canCrack());
    const double start = engine.time().time();

    // Three seconds of banner: the bar stays full and taps do nothing.
    runSeconds(1.5);
    tap();
    EXPECT_EQ(egg->currentLikes(), 0);
    EXPECT_EQ(fever(), 1.0f);
    EXPECT_TRUE(bannerTxt->gameObject().activeSelf());
    EXPECT_FALSE(minigameRoot->activeSelf());

    // After the three seconds the banner goes and the minigame root shows; the egg still
    // takes no taps while it does.
    runUntil([&] { return minigameRoot->activeSelf(); }, 10.0);
    ASSERT_TRUE(minigameRoot->activeSelf());
    const double total = engine.time().time() - start;
    EXPECT_GE(total, 3.0 - 1e-3);
    EXPECT_LE(total, 3.0 + 4.0 / 60.0);
    EXPECT_FALSE(bannerTxt->gameObject().activeSelf());
    runSeconds(2.0);
    tap();
    EXPECT_EQ(egg->currentLikes(), 0);
    EXPECT_FALSE(egg->canCrack());

    // Hiding the root, as the results button does, empties the bar and gives the taps back
    // in the next frame.
    minigameRoot->setActive(false);
    engine.step();
    EXPECT_TRUE(egg->canCrack());
    EXPECT_EQ(fever(), 0.0f);
    tap();
    EXPECT_EQ(egg->currentLikes(), 1);
    EXPECT_EQ(audio().playCount("snd_spaceyWoosh"), 1);
}

} // namespace
} // namespace eggtest
