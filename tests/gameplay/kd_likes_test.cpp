// Taps into likes: the post's texts as the total grows, the crack stages of a level's
// band, which touches count (several per frame, none over the UI), and the like-coin.
#include <gtest/gtest.h>

#include "kd_egg_fixture.h"
#include "minigame/falling_coin_like_obj.h"

namespace eggtest {
namespace {

using pm::Prefs;

class EggLikes : public EggScreen
{};

TEST_F(EggLikes, ATapIsOneLikeStoredAtOnceWithItsPokeAndFever)
{
    build();
    ASSERT_TRUE(egg->canCrack());
    tap();
    EXPECT_EQ(egg->currentLikes(), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::EggLikes.text, -1), 1);
    ASSERT_EQ(audio().playCount("snd_EggPoke"), 1);
    const float volume = audio().lastEvent().volume;
    EXPECT_GE(volume, 0.75f);
    EXPECT_LE(volume, 1.0f);
    // +0.015 for the tap, then the same frame's drain.
    EXPECT_NEAR(fever(), 0.015f - engine.time().deltaTime() / 3.85f, 1e-6f);
}

TEST_F(EggLikes, ThePostTextsFollowTheTotal)
{
    build({.requiredLikes = {5000, 9000}});
    struct Step
    {
        int total;
        const char* counter;
        const char* likedBy;
        const char* heartSprite;
        bool hint;
    };
    const Step steps[] = {
        {0, "0", "", "heart_empty", true},
        {1, "1", "<color=#abb6c7>liked by</color> Brindlewood<color=#abb6c7>.</color>", "heart_filled", true},
        {2, "2",
         "<color=#abb6c7>liked by</color> Brindlewood <color=#abb6c7>and</color> 2 "
         "<color=#abb6c7>others</color>",
         "heart_filled", true},
        {5, "5", nullptr, "heart_filled", true},
        {6, "6", nullptr, "heart_filled", false},
        {1234, "1,234",
         "<color=#abb6c7>liked by</color> Brindlewood <color=#abb6c7>and</color> 1,234 "
         "<color=#abb6c7>others</color>",
         "heart_filled", false},
    };
    for (const Step& s : steps)
    {
        const int missing = s.total - egg->currentLikes();
        if (missing > 20)
            egg->UpdateLikes(missing); // a reward: the long way round by taps adds nothing here
        else
            taps(missing);
        ASSERT_EQ(egg->currentLikes(), s.total);
        EXPECT_EQ(likesTxt->text(), s.counter) << s.total;
        if (s.likedBy)
        {
            EXPECT_EQ(likedByTxt->text(), s.likedBy) << s.total;
        }
        EXPECT_EQ(nameOf(heart->sprite()), s.heartSprite) << s.total;
        EXPECT_EQ(tapHint->activeSelf(), s.hint) << s.total;
    }
    EXPECT_EQ(levelTxt->text(), "pellowmere\n<color=#C1C2C1FF>LEVEL 1</color>");
    EXPECT_EQ(reachTxt->text(), "REACH 10 MILLION");
}

TEST_F(EggLikes, TheCrackOverlayGrowsThroughTheLevelsBand)
{
    // Level 2 runs from 1000 to 2000 likes: a band of 1000.
    Prefs::SetInt(PrefKeys::CurrentLevel.text, 2);
    Prefs::SetInt(PrefKeys::EggLikes.text, 1000);
    build({.requiredLikes = {1000, 2000, 3000}});
    ASSERT_EQ(egg->currentLevel(), 2);
    EXPECT_EQ(reachTxt->text(), "REACH 20 MILLION");
    struct Stage
    {
        int toGo;
        const char* crack;
    };
    const Stage stages[] = {
        {1000, "none"},   {800, "none"},    {750, "none"},    {600, "crack_1"}, {500, "crack_1"},
        {300, "crack_2"}, {250, "crack_2"}, {100, "crack_4"}, {1, "crack_4"},
    };
    for (const Stage& s : stages)
    {
        const int target = 2000 - s.toGo;
        if (target > egg->currentLikes()) egg->UpdateLikes(target - egg->currentLikes());
        ASSERT_EQ(egg->currentLikes(), target);
        EXPECT_EQ(nameOf(crackMask->sprite()), s.crack) << s.toGo << " to go";
        EXPECT_NEAR(progressFill->fillAmount(), 1.0f - static_cast<float>(s.toGo) / 1000.0f, 1e-6f) << s.toGo;
    }
}

TEST_F(EggLikes, TheFirstLevelsBandStartsAtZero)
{
    Prefs::SetInt(PrefKeys::EggLikes.text, 900);
    build({.requiredLikes = {1000, 2000}});
    EXPECT_EQ(nameOf(crackMask->sprite()), "crack_4");
    EXPECT_NEAR(progressFill->fillAmount(), 0.9f, 1e-6f);
}

TEST_F(EggLikes, EveryTouchThatBeginsInAFrameCounts)
{
    build();
    touchesAt({{100, 1500}, {300, 1500}, {500, 1500}, {700, 1500}, {900, 1500}});
    EXPECT_EQ(egg->currentLikes(), 5);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::EggLikes.text), 5);
    EXPECT_EQ(audio().playCount("snd_EggPoke"), 5);
    EXPECT_NEAR(fever(), 5 * 0.015f - engine.time().deltaTime() / 3.85f, 1e-6f);
    // A touch that goes on into the next frame is not a new like.
    engine.input().feedTouchDown(99, {540, 1500});
    engine.runFrames(3);
    EXPECT_EQ(egg->currentLikes(), 6);
}

TEST_F(EggLikes, ATouchOverTheUIIsNoLike)
{
    build();
    // A plain picture on the main canvas that takes touches and opens nothing.
    pm::GameObject& block = engine.createObject("Block", &canvas->transform());
    block.addComponent<pm::RectTransform>().setSizeDelta({200, 200});
    block.addComponent<pm::Image>().setRaycastTarget(true);
    engine.step();
    const pm::Vec2 icon{540, 960}; // the block's middle: the middle of the canvas
    ASSERT_TRUE(scene->IsPointerOverUIObject(icon));
    ASSERT_FALSE(scene->IsPointerOverUIObject(kOpenScreen));
    tapAt(icon);
    EXPECT_EQ(egg->currentLikes(), 0);
    EXPECT_EQ(fever(), 0.0f);
    EXPECT_EQ(audio().playCount("snd_EggPoke"), 0);
    touchesAt({icon, kOpenScreen});
    EXPECT_EQ(egg->currentLikes(), 1);
}

TEST_F(EggLikes, ALikeCoinUnderTheTouchPaysFiveCoinsAndOneLike)
{
    build({.prices = {100}, .shopItems = 2});
    ZObjectMgr* pools = ZObjectMgr::Instance();
    ASSERT_NE(pools, nullptr);
    const pm::Vec3 at{1.5f, -3.0f, 0};
    pm::GameObject* coin = pools->Spawn2D("fallingCoinLikes", {at.x, at.y});
    ASSERT_NE(coin, nullptr);

    // A touch two units away misses the coin (0.45 finger + 0.5 coin) but is still a like.
    tapAt(screenPointOf({at.x + 2.0f, at.y, 0}));
    EXPECT_EQ(egg->currentLikes(), 1);
    EXPECT_EQ(scene->m_currentCoins, 0);
    EXPECT_TRUE(coin->activeSelf());

    tapAt(screenPointOf({at.x + 0.3f, at.y - 0.3f, 0}));
    EXPECT_EQ(egg->currentLikes(), 2);
    EXPECT_EQ(scene->m_currentCoins, 5);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::currentCoins.text), 5);
    EXPECT_EQ(coinsTxt->text(), "5/100");
    EXPECT_FALSE(coin->activeSelf()); // back to its pool
    EXPECT_EQ(audio().playCount("snd_coinGet"), 1);
    const auto* bursts = pools->pool("HeartLikeGetPar");
    ASSERT_TRUE(bursts && !bursts->empty());
    pm::GameObject* burst = (*bursts)[0].get();
    EXPECT_TRUE(burst->activeSelf());
    // The burst is where the coin was caught (it had fallen a little by then).
    const pm::Vec3 caught = coin->transform().position();
    EXPECT_NEAR(caught.y, at.y - FallingCoinLikeObj::kFallSpeed / 60, 0.01f);
    EXPECT_NEAR(burst->transform().position().x, caught.x, 1e-5f);
    EXPECT_NEAR(burst->transform().position().y, caught.y, 1e-5f);

    // The coin is gone: the same spot pays nothing more.
    tapAt(screenPointOf(at));
    EXPECT_EQ(scene->m_currentCoins, 5);
    EXPECT_EQ(egg->currentLikes(), 3);
}

} // namespace
} // namespace eggtest
