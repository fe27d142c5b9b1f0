// The gift-box unlock: spins by the character coming up, growing pauses, the burst by
// rarity, ownership stored at the first spin, the hand-over, and an order used up.
#include <gmock/gmock.h>

#include "charshop/char_shop_fixture.h"

using charshoptest::CharShopScreen;
using charshoptest::ShopSetup;

namespace {

class GiftBox : public CharShopScreen
{
protected:
    // The box thrown in, then the unlock button pressed: the sounds from the press on.
    void unlockOnce()
    {
        scene->ShowUnlock();
        runSeconds(0.5);
        audio().clearEvents();
        shop->UnlockNow();
        engine.step();
    }
    bool handedOver() { return object("CharShop/CharShopCanvas/ShopList")->activeSelf(); }
};

struct Roll
{
    int next;
    int spins;
    int extra;
};

class GiftBoxRoll : public GiftBox, public ::testing::WithParamInterface<Roll>
{};

TEST_P(GiftBoxRoll, SpinsAndBurstFollowTheIdOfTheCharacterComingUp)
{
    const Roll c = GetParam();
    build({26, {0, c.next}});
    unlockOnce();
    // Owned, selected in the store and the position recorded as soon as the box spins.
    EXPECT_TRUE(owned(c.next));
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::currentUnlockedBird.text), 1);
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::currentBird.text), c.next);
    EXPECT_EQ(scene->GetCurrentCoins(), -100);

    pm::GameObject* burst = object("Celebrate");
    for (int i = 0; i < 60 * 12 && !burst->activeSelf(); ++i)
        engine.step();
    ASSERT_TRUE(burst->activeSelf());
    const int burstCount = burst->getComponent<pm::ParticleSystem>()->particleCount();
    EXPECT_EQ(shop->m_spinsDone, c.spins);
    EXPECT_EQ(shop->m_extraParticles, c.extra);
    EXPECT_GE(burstCount, c.extra);
    EXPECT_LE(burstCount, c.extra + 2); // the light shower of every box has barely begun

    for (int i = 0; i < 60 && !handedOver(); ++i)
        engine.step();
    ASSERT_TRUE(handedOver());
    EXPECT_EQ(scene->GetCurrentSelectedBird(), c.next);
    EXPECT_FALSE(object("CharGiftBox")->activeSelf());
    EXPECT_FALSE(object("CharShop/CharShopCanvas/Flash")->activeSelf());
    EXPECT_EQ(shop->m_focusedBird, 0); // one position earlier in the order
}

INSTANTIATE_TEST_SUITE_P(ByNextId, GiftBoxRoll,
                         ::testing::Values(Roll{25, 13, 200}, Roll{20, 13, 200}, Roll{19, 14, 100},
                                           Roll{15, 14, 100}, Roll{12, 14, 100}, Roll{11, 15, 0},
                                           Roll{3, 15, 0}),
                         [](const auto& p) { return "Id" + std::to_string(p.param.next); });

TEST_F(GiftBox, ASecondPressOrASetUpDuringTheCeremonyNeitherPaysTwiceNorStallsIt)
{
    build({26, {0, 25, 3}});
    unlockOnce();
    runSeconds(1);
    shop->UnlockNow();
    scene->m_currentHits = 300;
    scene->BuyBall(1); // its set-up of the gift-box mode
    for (int i = 0; i < 60 * 12 && !handedOver(); ++i)
        engine.step();
    ASSERT_TRUE(handedOver());
    EXPECT_EQ(shop->m_spinsDone, 13);
    EXPECT_EQ(scene->GetCurrentCoins(), 50); // 300 less the second line's 250; the box's 100 came before
    EXPECT_EQ(scene->currentPurchaseCount(), 1);
    EXPECT_FALSE(owned(3));
}

TEST_F(GiftBox, QuickSpinsFirstSlowOnesLastWithGrowingPausesBetween)
{
    build({26, {0, 25}});
    unlockOnce();
    runSeconds(6);
    const std::vector<double> starts = playTimes("snd_boxSpin");
    ASSERT_EQ(starts.size(), 13u);
    // Start to start: the spin (0.12 s, the last four 0.2 s) and the pause after it
    // (0.006, 0.016, 0.031 ...), on a 60 Hz clock.
    const double frame = 1.0 / 60;
    double pause = 0.001, growth = 0;
    for (size_t k = 0; k + 1 < starts.size(); ++k)
    {
        const int spinsLeft = 13 - static_cast<int>(k);
        growth += 0.005;
        pause += growth;
        const double expected = (spinsLeft > 4 ? 0.12 : 0.2) + pause;
        EXPECT_NEAR(starts[k + 1] - starts[k], expected, 2 * frame) << "after spin " << k + 1;
    }
}

TEST_F(GiftBox, SwellShakeAndBurstPlayTheirSoundsInOrderAndTheListComesBack)
{
    build({26, {0, 15}});
    unlockOnce();
    for (int i = 0; i < 60 * 12 && !handedOver(); ++i)
        engine.step();
    ASSERT_TRUE(handedOver());
    std::vector<std::string> order;
    for (const std::string& s : sounds())
        if (s != "snd_boxSpin" && s != "snd_buttonDown") order.push_back(s);
    EXPECT_THAT(order, ::testing::ElementsAre("snd_coinGet", "snd_spaceyWoosh", "snd_EggCharge", "snd_boxPop",
                                              "snd_WinJingle"));
    EXPECT_EQ(at<pm::Text>("CharacterName")->text(), "Bird 15");
    EXPECT_EQ(at<pm::Text>("RarityText")->text(), ""); // 15 % 3: common, whatever the box said
    EXPECT_FALSE(shop->m_listButtons[15]->m_imageButtonOverlay->gameObject().activeSelf());
}

TEST_F(GiftBox, PassesOverCharactersThePopupGaveAndOnceUsedUpOffersNoBoxAndTakesNothing)
{
    build({4, {0, 2, 3, 1}});
    scene->ConfirmCasinoPurchase(3); // the popup gave character 3
    unlockOnce();
    runSeconds(12);
    EXPECT_EQ(scene->GetCurrentSelectedBird(), 2);
    unlockOnce();
    EXPECT_EQ(shop->unlockCount, 14); // character 1: 15 spins, the first under way
    runSeconds(12);
    EXPECT_EQ(scene->GetCurrentSelectedBird(), 1);
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::currentUnlockedBird.text), 3);
    EXPECT_TRUE(owned(1));
    EXPECT_TRUE(owned(2));
    const int purse = scene->GetCurrentCoins();
    scene->ShowUnlock();
    runSeconds(0.5);
    EXPECT_FALSE(object("GiftUnlockButton")->activeSelf());
    EXPECT_EQ(at<pm::Text>("GiftTitle")->text(), "ALL GIFTS\nOPENED!");
    shop->UnlockNow();
    runSeconds(1);
    EXPECT_EQ(scene->GetCurrentCoins(), purse);
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::currentUnlockedBird.text), 3);
}

} // namespace
