// The coin wallet on the scene controller: the top bar's display and fill, the unlock
// that a tap starts once the wallet holds the next price, the one pick it makes, and the
// hand-over to the unlock panel, which takes the payment at the player's press.
#include <gtest/gtest.h>

#include <algorithm>

#include "kd_egg_fixture.h"

namespace eggtest {
namespace {

using pm::Prefs;

// Tests built on the EggScreen fixture that compare the scene controller's members, the Prefs
// store and the texts on screen after each coin change, tap or payment. UpdateCoins moves the
// wallet. A tap at or above the price takes one id out of m_lockedItemsIndex and holds canCrack
// false while the unlock sequence runs. The unlock keys are written and the price is subtracted
// only in payAtThePanel, which also moves the display on to the next price. Values that the scene
// must load, such as saved coins or likes, have to be in Prefs before build.
class Wallet : public EggScreen
{
protected:
    // Counts from the store, not from m_unlockedItemsCount, so a test can tell an item that is
    // merely picked from one that is paid for. Only a stored 1 counts.
    int unlockedKeys() const
    {
        int n = 0;
        for (size_t i = 0; i < scene->m_shopItems.size(); ++i)
            n += Prefs::GetInt(PrefKeys::ItemUnlocked.at(static_cast<int>(i))) == 1 ? 1 : 0;
        return n;
    }
    bool newItemSequenceRunning() const { return scene->isSequenceRunning("UnlockNewItemSequence"); }
    // Reads the controller's own list, which loses an id at the pick. Between pick and payment an
    // item is therefore neither locked here nor counted by unlockedKeys.
    bool isLocked(int id) const
    {
        const auto& locked = scene->m_lockedItemsIndex;
        return std::find(locked.begin(), locked.end(), id) != locked.end();
    }
};

TEST_F(Wallet, TheTopBarShowsTheWalletAgainstTheNextPrice)
{
    build({.prices = {100, 200}, .shopItems = 3});
    struct Step
    {
        int add;
        const char* text;
        float fill;
    };
    // The amounts add up from row to row: 0, 35, 35 - 50 = -15, then -15 + 215 = 200. The text
    // shows the raw total even below zero or above the price, while the fill stays within 0 and 1.
    const Step steps[] = {
        {0, "0/100", 0.0f},
        {35, "35/100", 0.35f},
        {-50, "-15/100", 0.0f},
        {215, "200/100", 1.0f},
    };
    for (const Step& s : steps)
    {
        scene->UpdateCoins(s.add, false);
        EXPECT_EQ(coinsTxt->text(), s.text);
        EXPECT_NEAR(coinsFill->fillAmount(), s.fill, 1e-6f) << s.text;
        EXPECT_EQ(Prefs::GetInt(PrefKeys::currentCoins.text), scene->m_currentCoins) << s.text;
    }
    // Coins alone never open the unlock: only a like does.
    engine.runFrames(10);
    EXPECT_TRUE(egg->canCrack());
    EXPECT_FALSE(newItemSequenceRunning());
}

TEST_F(Wallet, ReloadingReadsTheStoreAndARefreshChangesNothing)
{
    Prefs::SetInt(PrefKeys::currentCoins.text, 35);
    build({.prices = {100}, .shopItems = 1});
    EXPECT_EQ(scene->m_currentCoins, 35);
    EXPECT_EQ(coinsTxt->text(), "35/100");

    Prefs::SetInt(PrefKeys::currentCoins.text, 70); // the store moves on behind the wallet's back
    coinsTxt->setText("stale");
    // Adding 0 redraws the text from the member and writes nothing back, so the store keeps its 70
    // while the wallet stays at 35.
    scene->UpdateCoins(0, false);
    EXPECT_EQ(scene->m_currentCoins, 35);
    EXPECT_EQ(coinsTxt->text(), "35/100");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::currentCoins.text), 70);

    // With true the amount is ignored and the wallet is read from the store: 70, not 35 + 999.
    scene->UpdateCoins(999, true);
    EXPECT_EQ(scene->m_currentCoins, 70);
    EXPECT_EQ(coinsTxt->text(), "70/100");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::currentCoins.text), 70);
}

TEST_F(Wallet, AnEmptyPriceTableShowsTheBareWalletAndNeverUnlocks)
{
    build({.prices = {}, .shopItems = 3});
    EXPECT_EQ(coinsTxt->text(), "0");
    EXPECT_EQ(coinsFill->fillAmount(), 1.0f);
    scene->UpdateCoins(15, false);
    EXPECT_EQ(coinsTxt->text(), "15");
    // The total is now 10015, so a shortage of coins cannot be why the three taps count as plain
    // likes.
    scene->UpdateCoins(10000, false);
    taps(3);
    EXPECT_EQ(egg->currentLikes(), 3);
    EXPECT_TRUE(egg->canCrack());
    EXPECT_FALSE(newItemSequenceRunning());
    EXPECT_FALSE(bannerTxt->gameObject().activeSelf());
    EXPECT_EQ(unlockedKeys(), 0);
}

TEST_F(Wallet, AWalletAtThePriceUnlocksOneItemAtTheNextTap)
{
    const std::vector<ShopItemIndexToggler> groups{{"Hats", {0, 1}}, {"Eyewear", {2, 3}}};
    build({.prices = {50, 80}, .shopItems = 4, .groups = groups});
    for (int id : {0, 1, 2, 3})
        Prefs::SetInt(PrefKeys::ItemEquipped.at(id), 1); // to see the group switched off
    scene->UpdateCoins(50, false);
    // One frame passes so that anything the coins alone had started would show.
    engine.step();
    EXPECT_TRUE(egg->canCrack()) << "the wallet alone starts nothing";

    tap();
    EXPECT_EQ(egg->currentLikes(), 1);
    EXPECT_FALSE(egg->canCrack());
    ASSERT_TRUE(newItemSequenceRunning());
    EXPECT_TRUE(bannerTxt->gameObject().activeSelf());
    EXPECT_EQ(bannerTxt->text(), "NEW ITEM AVAILABLE!");
    // The id is read back instead of assumed, so the checks below hold whichever of the four items
    // is picked.
    const int picked = scene->m_toUnlockIndex;
    EXPECT_EQ(scene->m_lockedItemsIndex.size(), 3u);
    EXPECT_FALSE(isLocked(picked));
    EXPECT_EQ(unlockedKeys(), 0) << "nothing is stored before the payment";
    EXPECT_EQ(scene->m_currentCoins, 50);

    runSeconds(1.5);
    // This tap falls while the banner is still up; the like count stays at 1 because the egg takes
    // no taps during the unlock.
    tap();
    EXPECT_EQ(egg->currentLikes(), 1);

    EXPECT_EQ(unlockedKeys(), 0) << "nothing is stored at the offer";
    ASSERT_TRUE(payAtThePanel());
    EXPECT_FALSE(bannerTxt->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::ItemUnlocked.at(picked)), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::ItemEquipped.at(picked)), 1);
    EXPECT_EQ(unlockedKeys(), 1);
    // Equipping it switches off the rest of its group, and only its group.
    for (const ShopItemIndexToggler& group : groups)
    {
        const auto& ids = group.m_affectedIndexes;
        const bool itsGroup = std::find(ids.begin(), ids.end(), picked) != ids.end();
        for (int other : ids)
        {
            if (other == picked) continue;
            // All four items began equipped. If item 0 is picked, item 1 drops to 0 while 2 and 3
            // keep their 1.
            EXPECT_EQ(Prefs::GetInt(PrefKeys::ItemEquipped.at(other)), itsGroup ? 0 : 1) << other;
        }
    }
    EXPECT_EQ(scene->m_unlockedItemsCount, 1);
    EXPECT_EQ(scene->m_currentCoins, 0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::currentCoins.text), 0);
    EXPECT_EQ(coinsTxt->text(), "0/80");
    tap();
    EXPECT_EQ(egg->currentLikes(), 2);
    EXPECT_TRUE(egg->canCrack());
}

TEST_F(Wallet, WhatRemainsAfterAPaymentCanPayTheNextUnlock)
{
    build({.prices = {50, 80}, .shopItems = 4});
    // 200 covers both prices in turn: 200 - 50 = 150, then 150 - 80 = 70. The second unlock still
    // needs a tap of its own.
    scene->UpdateCoins(200, false);
    tap();
    ASSERT_TRUE(payAtThePanel());
    EXPECT_EQ(scene->m_currentCoins, 150);
    EXPECT_EQ(coinsTxt->text(), "150/80");
    tap();
    EXPECT_FALSE(egg->canCrack());
    ASSERT_TRUE(payAtThePanel());
    EXPECT_EQ(scene->m_currentCoins, 70);
    EXPECT_EQ(scene->m_unlockedItemsCount, 2);
    EXPECT_EQ(unlockedKeys(), 2);
    EXPECT_EQ(scene->m_lockedItemsIndex.size(), 2u);
    // The table is used up: the bare wallet, a full bar, and no more unlocks.
    EXPECT_EQ(coinsTxt->text(), "70");
    EXPECT_EQ(coinsFill->fillAmount(), 1.0f);
    // Two items remain locked and the wallet holds 1070, yet no price is left, so the tap is an
    // ordinary like.
    scene->UpdateCoins(1000, false);
    tap();
    EXPECT_TRUE(egg->canCrack());
}

TEST_F(Wallet, TwoCoinTouchesInOneFrameThatCrossThePricePickOneItem)
{
    build({.prices = {50, 55}, .shopItems = 5});
    scene->UpdateCoins(45, false);
    ZObjectMgr* pools = ZObjectMgr::Instance();
    pools->Spawn2D("fallingCoinLikes", {-2, -3});
    pools->Spawn2D("fallingCoinLikes", {2, -3});
    // Both points go into one call so that the touches share a frame. Together the coins raise the
    // wallet from 45 to 55, past the price of 50.
    touchesAt({screenPointOf({-2, -3, 0}), screenPointOf({2, -3, 0})});
    EXPECT_EQ(egg->currentLikes(), 2);
    EXPECT_EQ(scene->m_currentCoins, 55); // both coins paid, each with its like
    EXPECT_FALSE(egg->canCrack());
    EXPECT_EQ(scene->m_lockedItemsIndex.size(), 4u);
    // A second start in the same frame would play this sound twice and leave three locked items
    // instead of four.
    EXPECT_EQ(audio().playCount("snd_spaceyWoosh"), 1);

    ASSERT_TRUE(payAtThePanel());
    EXPECT_EQ(unlockedKeys(), 1);
    EXPECT_EQ(scene->m_unlockedItemsCount, 1);
    EXPECT_EQ(scene->m_lockedItemsIndex.size(), 4u);
    EXPECT_EQ(scene->m_currentCoins, 5);
}

TEST_F(Wallet, TheTapThatCompletesTheEggHatchesItAndUnlocksNothing)
{
    // One like short of the 100 the first egg requires, so the next tap meets both conditions at
    // once: the egg is complete and the wallet holds the price. Hatching takes precedence.
    Prefs::SetInt(PrefKeys::EggLikes.text, 99);
    build({.requiredLikes = {100, 300}, .prices = {50}, .shopItems = 2});
    scene->UpdateCoins(50, false);
    tap();
    EXPECT_TRUE(egg->isCracking());
    EXPECT_FALSE(newItemSequenceRunning());
    EXPECT_FALSE(bannerTxt->gameObject().activeSelf());
    runUntil([&] { return egg->canCrack(); }, 10.0);
    ASSERT_TRUE(egg->canCrack());
    // No item was taken out of the list during the hatching, so the pick is still open for the
    // next tap.
    EXPECT_EQ(scene->m_lockedItemsIndex.size(), 2u);

    tap(); // the next tap is the one that opens it
    EXPECT_TRUE(newItemSequenceRunning());
    EXPECT_FALSE(egg->canCrack());
}

TEST_F(Wallet, AConnectedUnlockPanelTakesOverAfterTheBanner)
{
    build({.prices = {50}, .shopItems = 3});
    int panelStarts = 0;
    // The replacement only counts its calls, which lets the test see that the panel is started
    // once and not again while it waits.
    scene->links.startUnlockSequence = [&] { ++panelStarts; };
    scene->UpdateCoins(60, false);
    tap();
    // 2.9 s and then 0.2 s more bracket the hand-over, which comes about 3 s after the tap.
    runSeconds(2.9);
    EXPECT_FALSE(unlockPanel->activeSelf());
    EXPECT_EQ(panelStarts, 0);
    runSeconds(0.2);
    EXPECT_TRUE(unlockPanel->activeSelf());
    EXPECT_FALSE(bannerTxt->gameObject().activeSelf());
    EXPECT_EQ(panelStarts, 1);
    // The panel pays when the player presses its button; until then nothing is spent or stored.
    runSeconds(5);
    EXPECT_EQ(scene->m_currentCoins, 60);
    EXPECT_EQ(unlockedKeys(), 0);
    EXPECT_FALSE(egg->canCrack());
    EXPECT_FALSE(scene->isOnGameplayAndPlaying());
    EXPECT_EQ(panelStarts, 1);
}

} // namespace
} // namespace eggtest
