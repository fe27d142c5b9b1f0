// The catch-the-coins minigame of the real game: the size of a game and what a perfect one
// changes, the payment and the status, the speed table and the throw band, touches that
// catch nothing, more coins in flight than the pool holds, and the results screen's button.
#include <set>

#include "minigame_fixture.h"
#include "platform/ui/graphic_raycaster.h"
#include "shop/shop_panel_script.h"

namespace minigametest {
namespace {

using pm::Prefs;

TEST(MinigameSpeedTable, EachStretchOfTheGameDrawsFromItsRange)
{
    struct Case
    {
        float t;
        int r;
        pm::Vec2 range;
    };
    const Case cases[] = {
        {0.0f, 0, {3.0f, 5.5f}},    {0.0f, 50, {3.0f, 5.5f}},    {0.2f, 51, {5.0f, 7.0f}},
        {0.25f, 85, {3.75f, 6.0f}}, {0.5f, 86, {6.5f, 10.0f}},   {0.74f, 99, {6.5f, 10.0f}},
        {0.75f, 90, {5.65f, 7.5f}}, {0.99f, 91, {6.75f, 10.0f}}, {1.0f, 0, {7.5f, 10.5f}},
        {1.0f, 99, {7.5f, 10.5f}},
    };
    for (const Case& c : cases)
    {
        const pm::Vec2 got = MinigameController::fallSpeedRange(c.t, c.r);
        EXPECT_EQ(got.x, c.range.x) << "t " << c.t << " r " << c.r;
        EXPECT_EQ(got.y, c.range.y) << "t " << c.t << " r " << c.r;
    }
}

TEST_F(MinigameGame, AFreshGameThrowsTenAndPaysWhatWasCaught)
{
    struct Case
    {
        const char* name;
        int catchFirst;
        const char* status;
        int nextSize;
        bool perfect;
    };
    const Case cases[] = {
        {"all ten", 10, "10/10", 20, true},
        {"seven", 7, "7/10", 10, false},
        {"none", 0, "0/10", 10, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, 10);
        const int coinsBefore = wallet();
        enterMinigame();
        EXPECT_EQ(status(), "0/10");
        EXPECT_FALSE(egg().canCrack());

        const GameLog log = play([&](int i) { return i < c.catchFirst; });
        ASSERT_TRUE(log.ended);
        const int woosh = audio().playCount("snd_spaceyWoosh");
        const int button = audio().playCount("snd_buttonDown");
        EXPECT_EQ(log.thrown, 10);
        EXPECT_EQ(log.caught, c.catchFirst);
        EXPECT_EQ(log.fallen, 10 - c.catchFirst);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(controller().m_currentAmount, c.catchFirst);
        EXPECT_EQ(wallet() - coinsBefore, c.catchFirst);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::currentCoins.text), wallet());
        EXPECT_EQ(Prefs::GetInt(PrefKeys::CatchCoinMinigameMax.text), c.nextSize);
        EXPECT_EQ(results().m_ResultsAmountTxt->text(), c.status);

        // The entrance: the coin pulses for a perfect game only, and the pop sounds for it.
        ASSERT_TRUE(runUntil([&] { return resultsInteractive(); }, 3.0));
        auto* pulse = dynamic_cast<pm::Component*>(results().m_CoinsResultsScaleTween.getObject());
        ASSERT_NE(pulse, nullptr);
        EXPECT_EQ(pulse->enabled(), c.perfect);
        if (!c.perfect)
        {
            EXPECT_EQ(pulse->transform().localScale().x, 1.0f);
        }
        EXPECT_EQ(audio().playCount("snd_spaceyWoosh") - woosh, c.perfect ? 1 : 0);
        EXPECT_EQ(audio().playCount("snd_buttonDown") - button, c.perfect ? 0 : 1);

        closeResults();
        EXPECT_FALSE(root().activeSelf());
        ASSERT_TRUE(runUntil([&] { return egg().canCrack(); }, 1.0));
    }
}

TEST_F(MinigameGame, APerfectGameMakesOnlyTheNextGameTenCoinsLonger)
{
    enterMinigame();
    ASSERT_TRUE(play([](int) { return true; }).ended);
    EXPECT_EQ(controller().m_currentMaxAmount, 10); // read once per game
    closeResults();
    runSeconds(0.5);

    enterMinigame();
    EXPECT_EQ(status(), "0/20");
    const GameLog log = play([](int i) { return i % 2 == 0; });
    EXPECT_EQ(log.thrown, 20);
    EXPECT_EQ(status(), "10/20");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CatchCoinMinigameMax.text), 20);
}

TEST_F(MinigameGame, CoinsFallFasterAsTheGameGoesOnInsideTheThrowBand)
{
    Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, 60);
    enterMinigame();
    const GameLog log = play([](int) { return false; });
    ASSERT_EQ(log.thrown, 60);
    const pm::Vec3 corner = pm::Camera::main(engine())->viewportToWorldPoint({0, 0, 0});
    for (int i = 0; i < log.thrown; ++i)
    {
        const float t = static_cast<float>(i) / 59.0f;
        const float low = t < 0.25f ? 3.0f : t < 0.75f ? 3.75f : t < 1.0f ? 5.65f : 7.5f;
        const float high = t < 0.25f ? 7.0f : t < 0.75f ? 10.0f : t < 1.0f ? 10.0f : 10.5f;
        const float s = log.speeds[static_cast<size_t>(i)];
        EXPECT_GE(s, low) << "coin " << i;
        EXPECT_LE(s, high) << "coin " << i;
        EXPECT_GE(log.xs[static_cast<size_t>(i)], corner.x + 0.725f - 1e-4f);
        EXPECT_LE(log.xs[static_cast<size_t>(i)], -corner.x - 0.725f + 1e-4f);
        EXPECT_NEAR(log.ys[static_cast<size_t>(i)], 8.0f, 0.2f); // it may have fallen one frame
    }
    EXPECT_EQ(status(), "0/60");
}

TEST_F(MinigameGame, TheLastCoinAlwaysFallsAtSevenAndAHalfToTenAndAHalf)
{
    for (int game = 0; game < 8; ++game)
    {
        Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, 2 + game);
        enterMinigame();
        const GameLog log = play([](int) { return false; });
        ASSERT_EQ(log.thrown, 2 + game);
        EXPECT_GE(log.speeds.back(), 7.5f);
        EXPECT_LE(log.speeds.back(), 10.5f);
        closeResults();
    }
}

TEST_F(MinigameGame, TouchesOnTheSkyOrOnTheEggScreensControlsCatchNothing)
{
    enterMinigame();
    // In the lead-in, before any coin: the shop button of the egg screen under the sky, and a
    // like-coin that was still falling over the egg screen (no minigame coin).
    ASSERT_TRUE(controller().m_currentObjects.empty());
    const int likes = egg().currentLikes();
    pm::GameObject* likeCoin = ZObjectMgr::Instance()->Spawn2D("fallingCoinLikes", {0, -5});
    ASSERT_NE(likeCoin, nullptr);
    touchScreen({screenOf(likeCoin->transform().position()), screenOfUi("Canvas/TopBar/ShopButton")});
    engine().step();
    EXPECT_TRUE(likeCoin->activeSelf());
    EXPECT_FALSE(scene().m_shopPanel->gameObject().activeSelf());
    EXPECT_EQ(egg().currentLikes(), likes);
    // The egg screen's canvas is off and its raycaster too while the minigame shows.
    EXPECT_FALSE(engine().find("Canvas")->getComponent<pm::Canvas>()->enabled());
    EXPECT_FALSE(scene().m_MainGraphicRaycaster->enabled());

    // Coins in the air; a touch on the sky below them.
    ASSERT_TRUE(runUntil([&] { return controller().m_currentObjects.size() >= 2; }, 5.0));
    const size_t inFlight = controller().m_currentObjects.size();
    touchScreen({screenOf({-5.2f, -9.3f, 0}), screenOf({5.2f, -9.0f, 0})});
    EXPECT_EQ(controller().m_currentAmount, 0);
    EXPECT_EQ(status(), "0/10");
    EXPECT_GE(controller().m_currentObjects.size(), inFlight);
}

TEST_F(MinigameGame, MoreCoinsInFlightThanThePoolHoldsEachLeaveExactlyOnce)
{
    // Coins held almost still in the air pile up well past the pool's twenty.
    Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, 34);
    enterMinigame();
    std::vector<pm::GameObject*> held;
    const GameLog first = play([](int) { return false; }, 60, 4.0f,
                               [&](pm::GameObject& coin) {
                                   coin.getComponent<FallingCoinMinigameObj>()->InitiateFallingCoin(0.05f);
                                   held.push_back(&coin);
                               });
    // The bot stopped at nothing: the game cannot end while they hover.
    EXPECT_FALSE(first.ended);
    EXPECT_EQ(first.thrown, 34);
    EXPECT_EQ(first.maxInFlight, 34);
    const auto& list = controller().m_currentObjects;
    ASSERT_EQ(list.size(), 34u);
    std::set<const pm::GameObject*> distinct;
    for (const auto& r : list)
        distinct.insert(r.get());
    EXPECT_EQ(distinct.size(), 34u) << "a coin still falling was thrown again";
    EXPECT_GE(ZObjectMgr::Instance()->pool("FallingCoin")->size(), 34u);

    // Catch every one of them, several in one frame: each counts once, and the game ends.
    std::vector<pm::Vec2> touches;
    for (pm::GameObject* coin : held)
        touches.push_back(screenOf(coin->transform().position()));
    for (size_t i = 0; i < touches.size(); i += 8)
        touchScreen(
            std::vector<pm::Vec2>(touches.begin() + static_cast<long>(i),
                                  touches.begin() + static_cast<long>(std::min(touches.size(), i + 8))));
    // Touching the same coin twice in one frame catches it once.
    EXPECT_EQ(controller().m_currentAmount, 34);
    ASSERT_TRUE(runUntil([&] { return resultsShown(); }, 5.0));
    EXPECT_EQ(status(), "34/34");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CatchCoinMinigameMax.text), 44);
}

TEST_F(MinigameGame, CoinsTheirPoolTakesBackCountAsMissedAndTheGameStillEnds)
{
    enterMinigame();
    ASSERT_TRUE(runUntil([&] { return controller().m_currentObjects.size() >= 3; }, 5.0));
    ZObjectMgr::Instance()->ResetAll("FallingCoin");
    ASSERT_TRUE(play([](int) { return true; }).ended);
    EXPECT_LT(controller().m_currentAmount, 10);
    EXPECT_GE(controller().m_currentAmount, 7 - 3);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CatchCoinMinigameMax.text), 10);
}

TEST_F(MinigameGame, TheResultsButtonIsDeadDuringTheFadeAndThenReturnsToTheEggScreen)
{
    enterMinigame();
    play([](int) { return false; });
    ASSERT_TRUE(resultsShown());
    const double shown = engine().time().time();
    EXPECT_FALSE(resultsInteractive());
    EXPECT_EQ(resultsGroup().alpha(), 0.0f);

    // Pressing while it fades in does nothing.
    runSeconds(0.6);
    EXPECT_GT(resultsGroup().alpha(), 0.0f);
    EXPECT_LT(resultsGroup().alpha(), 1.0f);
    touchScreen({screenOfUi("MinigameCanvas/ResultsScreen/CollectButton")});
    engine().step();
    EXPECT_TRUE(root().activeSelf());

    // About 1.4 s after showing, it takes input.
    ASSERT_TRUE(runUntil([&] { return resultsInteractive(); }, 3.0));
    EXPECT_NEAR(engine().time().time() - shown, 1.42, 0.1);
    EXPECT_EQ(resultsGroup().alpha(), 1.0f);
    const int button = audio().playCount("snd_buttonDown");
    closeResults();
    EXPECT_FALSE(root().activeSelf());
    EXPECT_EQ(audio().playCount("snd_buttonDown") - button, 1);

    // Within a frame the egg takes taps, with an empty bar and its canvas back.
    engine().step();
    EXPECT_TRUE(egg().canCrack());
    EXPECT_EQ(fever(), 0.0f);
    EXPECT_TRUE(engine().find("Canvas")->getComponent<pm::Canvas>()->enabled());
    EXPECT_TRUE(scene().m_MainGraphicRaycaster->enabled());
    const int likes = egg().currentLikes();
    touchScreen({{540, 1130}});
    EXPECT_EQ(egg().currentLikes(), likes + 1);
}

} // namespace
} // namespace minigametest
