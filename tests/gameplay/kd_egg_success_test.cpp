// The hatching of a completed egg: the next level stored at once, the steps of the
// sequence on their beats, no taps while it runs, and the last egg into free play.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/z_audio_mgr.h"
#include "kd_egg_fixture.h"
#include "platform/audio/audio_source.h"

namespace eggtest {
namespace {

using pm::Prefs;

// The total of the eight waits: the last beat at 7.375 s plus 1.25 s until taps come back. A
// retimed step changes this number and the beats checked below.
constexpr double kHatchSeconds = 8.625;

class EggSuccess : public EggScreen
{
protected:
    // Builds at `level` with the likes one tap short of completing it.
    void buildOneTapShort(int level, const EggSetup& setup = {})
    {
        // Both values are stored before build() because the screen reads its level and likes as it
        // starts. Levels count from 1 and the list from 0, so `level` needs an entry at level - 1:
        // level 3 of {100, 300, 600} starts at 599 likes.
        Prefs::SetInt(PrefKeys::CurrentLevel.text, level);
        Prefs::SetInt(PrefKeys::EggLikes.text, setup.requiredLikes[static_cast<size_t>(level - 1)] - 1);
        build(setup);
    }
    std::string levelLine(const std::string& label) const
    {
        return "pellowmere\n<color=#C1C2C1FF>" + label + "</color>";
    }
};

TEST_F(EggSuccess, TheCompletingTapStoresTheNextLevelAtOnceAndStopsTheTaps)
{
    buildOneTapShort(1);
    tap();
    EXPECT_EQ(egg->currentLikes(), 100);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentLevel.text), 2); // quitting now resumes at the next egg
    // Only the stored level has moved on; the running egg keeps level 1 and its label until the
    // hatching ends.
    EXPECT_EQ(egg->currentLevel(), 1);
    EXPECT_EQ(levelTxt->text(), levelLine("LEVEL 1"));
    EXPECT_FALSE(egg->canCrack());
    EXPECT_TRUE(egg->isCracking());
    EXPECT_EQ(audio().playCount("snd_eggComplete"), 1);

    // Taps in any later frame of the hatching add nothing.
    for (int i = 1; i <= 5; ++i)
    {
        // The fifth tap falls at about 7.5 s, still inside the 8.625 s of the hatching.
        runSeconds(1.5);
        tap();
        EXPECT_EQ(egg->currentLikes(), 100) << "tap at about " << 1.5 * i << " s";
    }
}

TEST_F(EggSuccess, TheHatchingRunsItsStepsOnTheirBeats)
{
    buildOneTapShort(1);
    pm::Image* avatarEgg = at<pm::Image>("Canvas/Post/Avatar/AvatarEgg");
    ASSERT_NE(avatarEgg, nullptr);
    tap();
    const double start = engine.time().time();
    auto runTo = [&](double t) {
        // Steps to the first frame at or past t, measured from the fixed start, so overshoots
        // don't add up from one call to the next.
        while (engine.time().time() - start < t)
            engine.step();
    };
    const auto cheers =
        std::array<std::string, 4>{"YOLK SWAGIN!", "EGG-CCENTRIC!", "EGG-CELENT!", "EGG-XOTIC!"};
    // playCount tells only that a clip was started; whether it still sounds has to be read from
    // the sources.
    auto chargePlaying = [&] {
        ZAudioMgr* mgr = ZAudioMgr::Instance();
        for (const auto& ref : mgr->sources())
            if (ref && ref->isPlaying() && ref->clip() == mgr->clipOf(AudioEnum::snd_EggCharge)) return true;
        return false;
    };

    // Mid-way between the beats at 0.2, 0.4, 2.0, 2.375, 2.875, 6.375 and 7.375 s.
    runTo(0.3);
    EXPECT_EQ(audio().playCount("snd_EggCharge"), 1);
    EXPECT_TRUE(chargePlaying());
    EXPECT_TRUE(egg->isCracking());

    // Past the beat at 2.375 s. isCracking ends with this early part, while canCrack stays false
    // to the very end.
    runTo(2.6);
    EXPECT_FALSE(egg->isCracking());
    EXPECT_TRUE(whiteScreen->activeSelf());
    EXPECT_EQ(nameOf(crackMask->sprite()), "none");
    EXPECT_FALSE(chargePlaying()); // stopped early, well before its clip ends
    EXPECT_EQ(audio().playCount("snd_jab"), 1);

    runTo(3.2);
    EXPECT_FALSE(whiteScreen->activeSelf());
    EXPECT_EQ(nameOf(faceRenderer->sprite()), "face_cracked");
    // Two renderers share the egg now: the main one shows the inside, the shell keeps the old
    // level's picture.
    EXPECT_EQ(nameOf(eggRenderer->sprite()), "egg_inside");
    EXPECT_EQ(nameOf(avatarEgg->sprite()), "egg_01") << "the account's picture stays an egg";
    EXPECT_TRUE(shellRenderer->gameObject().activeSelf());
    EXPECT_EQ(nameOf(shellRenderer->sprite()), "egg_01");
    EXPECT_TRUE(sunRays->activeSelf());
    EXPECT_NE(std::find(cheers.begin(), cheers.end(), reachTxt->text()), cheers.end()) << reachTxt->text();
    EXPECT_EQ(audio().playCount("snd_WinJingle"), 1);

    runTo(6.9);
    EXPECT_FALSE(sunRays->activeSelf());
    EXPECT_EQ(audio().playCount("snd_swoosh"), 1);
    runTo(7.3);
    EXPECT_LT(eggMain->transform().position().x, -3.0f); // sliding out to the left

    // A beat can come late by up to a frame for each wait before it. After seven waits that is
    // 7/60 = 0.117 s, just under the 0.125 s left here after 7.375 s.
    runTo(7.5);
    EXPECT_EQ(reachTxt->text(), "");
    EXPECT_EQ(nameOf(eggRenderer->sprite()), "egg_02");
    EXPECT_EQ(nameOf(avatarEgg->sprite()), "egg_02") << "the account's picture follows the egg";
    EXPECT_FALSE(shellRenderer->gameObject().activeSelf());
    EXPECT_EQ(nameOf(faceRenderer->sprite()), "face_normal");
    EXPECT_GT(eggMain->transform().position().x, 1.0f); // coming in from the right
    EXPECT_EQ(audio().playCount("snd_swoosh"), 2);
    EXPECT_FALSE(egg->canCrack());

    // Should taps never come back, this gives up at about 12.5 s and the upper bound below fails.
    runUntil([&] { return egg->canCrack(); }, 5.0);
    const double took = engine.time().time() - start;
    EXPECT_GE(took, kHatchSeconds - 1e-3);
    EXPECT_LE(took, kHatchSeconds + 8.0 / 60.0); // each of the eight waits ends on a frame
    EXPECT_EQ(egg->currentLevel(), 2);
    EXPECT_EQ(levelTxt->text(), levelLine("LEVEL 2"));
    EXPECT_EQ(reachTxt->text(), "REACH 20 MILLION");
    EXPECT_NEAR(eggMain->transform().position().x, 0.0f, 1e-5f);
    EXPECT_EQ(fever(), 0.0f);

    tap();
    // The likes run on from 100; a new level doesn't reset them.
    EXPECT_EQ(egg->currentLikes(), 101);
}

TEST_F(EggSuccess, TouchesOfTheCompletingFrameCountButTheEggHatchesOnce)
{
    buildOneTapShort(1);
    // All three touches begin in one frame: from 99 the first completes the level and the other
    // two still count, giving 102.
    touchesAt({{200, 1500}, {500, 1500}, {800, 1500}});
    EXPECT_EQ(egg->currentLikes(), 102);
    EXPECT_EQ(audio().playCount("snd_eggComplete"), 1);
    // The extra 0.2 s covers the 8/60 = 0.133 s by which the waits may overrun.
    runSeconds(kHatchSeconds + 0.2);
    EXPECT_TRUE(egg->canCrack());
    EXPECT_EQ(audio().playCount("snd_WinJingle"), 1);
    EXPECT_EQ(audio().playCount("snd_swoosh"), 2);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentLevel.text), 2);
}

TEST_F(EggSuccess, TheLastEggLeadsIntoFreePlay)
{
    const EggSetup setup{.requiredLikes = {100, 300, 600}};
    buildOneTapShort(3, setup);
    ASSERT_EQ(levelTxt->text(), levelLine("LEVEL 3"));
    tap();
    // One past the three levels; this stored value is what means free play at the next start.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentLevel.text), 4);
    runSeconds(7.5);
    EXPECT_EQ(nameOf(eggRenderer->sprite()), "egg_01"); // the pictures start again
    runUntil([&] { return egg->canCrack(); }, 3.0);
    ASSERT_TRUE(egg->canCrack());

    EXPECT_EQ(levelTxt->text(), levelLine("COMING SOON"));
    EXPECT_EQ(reachTxt->text(), "FREE PLAY");
    EXPECT_EQ(progressFill->fillAmount(), 1.0f);
    EXPECT_EQ(nameOf(crackMask->sprite()), "none");
    EXPECT_EQ(nameOf(eggRenderer->sprite()), "egg_01");

    // Likes go on growing; no level completes any more.
    taps(30);
    // UpdateLikes adds to the total rather than setting it.
    egg->UpdateLikes(5000);
    EXPECT_EQ(egg->currentLikes(), 600 + 30 + 5000);
    EXPECT_TRUE(egg->canCrack());
    EXPECT_FALSE(egg->isCracking());
    // The single play is from level 3's own completion.
    EXPECT_EQ(audio().playCount("snd_eggComplete"), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentLevel.text), 4);
    EXPECT_EQ(levelTxt->text(), levelLine("COMING SOON"));
}

TEST_F(EggSuccess, AGameStartedPastTheLastEggIsFreePlay)
{
    // Stored by hand, since buildOneTapShort(4) would look for a fourth entry in a list of three.
    Prefs::SetInt(PrefKeys::CurrentLevel.text, 4);
    Prefs::SetInt(PrefKeys::EggLikes.text, 700);
    build({.requiredLikes = {100, 300, 600}});
    EXPECT_EQ(levelTxt->text(), levelLine("COMING SOON"));
    EXPECT_EQ(reachTxt->text(), "FREE PLAY");
    EXPECT_EQ(nameOf(eggRenderer->sprite()), "egg_01");
    tap();
    EXPECT_EQ(egg->currentLikes(), 701);
    EXPECT_TRUE(egg->canCrack());
}

} // namespace
} // namespace eggtest
