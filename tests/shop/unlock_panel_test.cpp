// The unlock panel: the drop-in and the offer, the payment at the press and nowhere else,
// the charge, burst and reveal, and the hand-over to the shop with the new item ON.
#include <gtest/gtest.h>

#include <algorithm>

#include "shop_fixture.h"

namespace shoptest {
namespace {

class UnlockPanel : public ShopScreen
{
protected:
    int unlockedKeys() const
    {
        int n = 0;
        for (size_t i = 0; i < scene->m_shopItems.size(); ++i)
            n += Prefs::GetInt(PrefKeys::ItemUnlocked.at(static_cast<int>(i))) == 1 ? 1 : 0;
        return n;
    }
    // Runs until the offer takes the press; the seconds it took.
    double untilOffer()
    {
        return runUntil([&] { return unlockScript->canUnlock(); }, 5.0);
    }
};

TEST_F(UnlockPanel, NothingIsPaidUntilThePressWhichPaysExactlyTheShownPrice)
{
    buildShop({.prices = {40, 90}, .shopItems = 3});
    scene->UpdateCoins(100, false);
    startUnlock();
    const int picked = scene->m_toUnlockIndex;
    EXPECT_EQ(amountText->text(), "40");
    EXPECT_TRUE(giftBox->activeSelf());
    EXPECT_FALSE(unlockButton->activeSelf());
    EXPECT_EQ(headerTexts.back(), "UNLOCK");
    // A press during the drop-in does nothing.
    unlockScript->ButtonCallback(0);
    EXPECT_EQ(scene->m_currentCoins, 100);

    EXPECT_NEAR(untilOffer(), 1.0, 0.05); // 0.8 s of drop-in, 0.2 s of offer
    EXPECT_TRUE(unlockButton->activeSelf());
    EXPECT_EQ(unlockText->text(), "Unlock new\nitem!");
    runSeconds(30); // waiting costs nothing, and there is no time-out
    pressBack();
    EXPECT_TRUE(unlockPanel->activeSelf()) << "the back key does nothing here";
    EXPECT_EQ(scene->m_currentCoins, 100);
    EXPECT_EQ(unlockedKeys(), 0);
    unlockScript->ButtonCallback(1);
    EXPECT_TRUE(unlockButton->activeSelf());

    unlockScript->ButtonCallback(0);
    EXPECT_FALSE(unlockButton->activeSelf());
    EXPECT_EQ(scene->m_currentCoins, 60);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::currentCoins.text), 60);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::ItemUnlocked.at(picked)), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::ItemEquipped.at(picked)), 1);
    EXPECT_EQ(scene->m_unlockedItemsCount, 1);
    EXPECT_EQ(coinsTxt->text(), "60/90");
    unlockScript->ButtonCallback(0); // the button is gone: a second press cannot pay again
    EXPECT_EQ(scene->m_currentCoins, 60);
}

TEST_F(UnlockPanel, FromThePressToTheShopTakesAboutEightSecondsStepByStep)
{
    buildShop({.prices = {10}, .shopItems = 2});
    scene->UpdateCoins(10, false);
    startUnlock();
    untilOffer();
    unlockScript->ButtonCallback(0);
    const double pressed = engine.time().time();
    auto at = [&](double seconds) {
        runUntil([] { return false; }, pressed + seconds - engine.time().time());
    };

    at(0.1); // the charge: shaking at up to 8 degrees
    EXPECT_TRUE(unlockScript->giftBoxRotating());
    EXPECT_EQ(unlockScript->rotationRandom(), 8);
    EXPECT_EQ(unlockText->text(), "");
    EXPECT_EQ(audio().playCount("snd_CharUnlock"), 1);
    at(1.2);
    EXPECT_EQ(audio().playCount("snd_EggCharge"), 1);
    EXPECT_EQ(unlockScript->rotationRandom(), 11);
    EXPECT_LT(giftBox->transform().localScale().x, 0.9f);
    at(2.5); // the burst behind the white flash
    EXPECT_FALSE(unlockScript->giftBoxRotating());
    EXPECT_TRUE(whiteScreen->activeSelf());
    EXPECT_EQ(audio().playCount("snd_jab"), 1);
    at(3.0); // the reveal
    EXPECT_FALSE(whiteScreen->activeSelf());
    EXPECT_FALSE(giftBox->activeSelf());
    EXPECT_TRUE(itemImage->gameObject().activeSelf());
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_TRUE(rays->activeSelf());
    EXPECT_EQ(nameOf(itemImage->sprite()), "item" + std::to_string(scene->m_toUnlockIndex));
    EXPECT_EQ(unlockText->text(), "Unlocked\nItem " + std::to_string(scene->m_toUnlockIndex) + "!");
    EXPECT_FALSE(egg->canCrack());

    const double handOver = runUntil([&] { return !unlockPanel->activeSelf(); }, 10.0);
    EXPECT_NEAR(engine.time().time() - pressed, 7.875 + 1.0 / 60, 0.05);
    EXPECT_LT(handOver, 10.0);
    EXPECT_TRUE(egg->canCrack());
    EXPECT_TRUE(shopPanel->activeSelf());
    EXPECT_EQ(switchText(scene->m_toUnlockIndex), "ON");
}

TEST_F(UnlockPanel, TheNewItemIsTheOnlyOneOfItsGroupOnWhenTheShopOpens)
{
    const std::vector<ShopItemIndexToggler> groups{{"Hats", {0, 1, 2}}};
    buildShop({.prices = {10}, .shopItems = 3, .groups = groups});
    unlockInStore(0, true);
    unlockInStore(1, false);
    // Only item 2 is locked now; tell the scene, as a start-up with these keys would.
    scene->m_lockedItemsIndex = {2};
    scene->m_unlockedItemsCount = 0;
    scene->UpdateCoins(10, false);
    startUnlock();
    ASSERT_EQ(scene->m_toUnlockIndex, 2);
    untilOffer();
    unlockScript->ButtonCallback(0);
    EXPECT_FALSE(equipped(0)) << "switched off at the press";
    runUntil([&] { return shopPanel->activeSelf(); }, 10.0);
    EXPECT_EQ(switchText(2), "ON");
    EXPECT_EQ(switchText(0), "OFF");
    EXPECT_EQ(switchText(1), "OFF");
    // The last priced item: the bare wallet and a full bar.
    EXPECT_EQ(coinsTxt->text(), "0");
    EXPECT_EQ(coinsFill->fillAmount(), 1.0f);
}

TEST_F(UnlockPanel, EveryRunStartsFromTheSameLookWithTheBoxAtXZero)
{
    buildShop({.prices = {10, 10}, .shopItems = 3});
    scene->UpdateCoins(20, false);
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        startUnlock();
        EXPECT_EQ(giftBox->transform().localPosition().x, 0.0f);
        EXPECT_FALSE(confetti->activeSelf());
        EXPECT_FALSE(rays->activeSelf());
        EXPECT_FALSE(itemImage->gameObject().activeSelf());
        EXPECT_FALSE(unlockScript->canUnlock());
        untilOffer();
        EXPECT_NEAR(giftBox->transform().localPosition().y, 60.0f, 0.01f)
            << "dropped back to its rest height";
        unlockScript->ButtonCallback(0);
        runUntil([&] { return shopPanel->activeSelf(); }, 10.0);
        closeShop();
    }
    EXPECT_EQ(scene->m_unlockedItemsCount, 2);
    EXPECT_EQ(scene->m_currentCoins, 0);
}

} // namespace
} // namespace shoptest
