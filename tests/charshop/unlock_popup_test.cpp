// The unlock popup: what it offers, the reveal that pays even past the purse, play and close.
#include <gmock/gmock.h>

#include <set>

#include "charshop/char_shop_fixture.h"

using charshoptest::CharShopScreen;

namespace {

// Drives the unlock offer through the real scene: open it by key or by call, reveal or close, then
// read back objects, texts, sounds and stored values. Checks made straight after a call show what
// takes effect at once, and those after runSeconds show what the animation brings. The second
// fixture presses Escape in the popup, during the gift-box ceremony and after it.
class UnlockPopup : public CharShopScreen
{};

TEST_F(UnlockPopup, ThePKeyOffersCharacterOneAtOneAndTheRevealPaysThePriceEvenPastThePurse)
{
    build();
    pressKey(pm::Key::P);
    EXPECT_TRUE(object("UnlockPopup")->activeSelf());
    EXPECT_EQ(popup->m_itemId, 1);
    EXPECT_EQ(at<pm::Text>("UnlockPopup/PriceText")->text(), "1 FLIPS");
    EXPECT_EQ(at<pm::Text>("UnlockTitle")->text(), "UNLOCK NOW!");
    EXPECT_THAT(sounds(), ::testing::ElementsAre("snd_buttonDown", "snd_swoosh"));

    popup->UnlockBirdAnim();
    // No time has passed since the reveal began, so ownership and the debt are stored before the
    // animation runs.
    EXPECT_TRUE(owned(1));
    EXPECT_EQ(scene->GetCurrentCoins(), -100); // the purchase's price, not the one shown
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::Hit.text), -100);
    EXPECT_EQ(scene->currentPurchaseCount(), 1);
    EXPECT_FALSE(object("UnlockNowButton")->activeSelf());
    EXPECT_TRUE(object("UnlockPopup/Stage/Reveal/Character1")->activeSelf());
    EXPECT_FALSE(object("UnlockPopup/Stage/Reveal/Character0")->activeSelf());

    // At 1.6 s the title has changed but the play button is still hidden; at 4.6 s both buttons
    // are out.
    runSeconds(1.6);
    EXPECT_EQ(at<pm::Text>("UnlockTitle")->text(), "UNLOCKED!");
    EXPECT_FALSE(object("UnlockPlayButton")->activeSelf());
    runSeconds(3.0);
    EXPECT_TRUE(object("UnlockPlayButton")->activeSelf());
    EXPECT_TRUE(object("UnlockPopup/ShareButton")->activeSelf());

    popup->PlayFromUnlock();
    EXPECT_FALSE(object("UnlockPopup")->activeSelf());
    EXPECT_EQ(scene->GetCurrentSelectedBird(), 1);
    EXPECT_EQ(scene->m_eState, GAME_STATE::IDLE);
    EXPECT_TRUE(object("Canvas")->activeSelf());
}

TEST_F(UnlockPopup, OffersEachCharacterNotOwnedAndNothingOnceAllAre)
{
    build({4, {}});
    own(2);
    std::set<int> offered;
    // Repeated so that both remaining characters get their turn; the set drops the repeats.
    for (int i = 0; i < 60; ++i)
    {
        scene->UnlockNewItem();
        EXPECT_EQ(scene->m_eState, GAME_STATE::SHOP);
        offered.insert(popup->m_itemId);
        EXPECT_EQ(at<pm::Text>("UnlockPopup/PriceText")->text(), "100 FLIPS");
    }
    EXPECT_EQ(offered, (std::set<int>{1, 3})); // 0 is the starting character, owned from the start

    popup->CloseButton();
    own(1);
    own(3);
    // A marker no offer uses: if it survives the call, nothing was picked.
    popup->m_itemId = -1;
    scene->UnlockNewItem();
    EXPECT_FALSE(object("UnlockPopup")->activeSelf());
    EXPECT_EQ(popup->m_itemId, -1);
    EXPECT_EQ(scene->m_eState, GAME_STATE::IDLE);
}

TEST_F(UnlockPopup, ClosingLeadsToTheGiftBoxAndAReopenedPopupShowsItsBackgroundAgain)
{
    build();
    pressKey(pm::Key::P);
    popup->UnlockBirdAnim();
    runSeconds(5);
    popup->PlayFromUnlock();
    runSeconds(0.3);
    pressKey(pm::Key::P);
    // The first round ran the reveal to its end, so this catches a background left faded by it.
    EXPECT_GT(at<pm::Image>("UnlockBackground")->color().a, 0.5f);
    popup->CloseButton();
    EXPECT_FALSE(object("UnlockPopup")->activeSelf());
    EXPECT_TRUE(object("GiftUnlockButton")->activeSelf());
    EXPECT_EQ(scene->m_eState, GAME_STATE::SHOP);
}

TEST_F(UnlockPopup, TheRewardButtonsShopOfferOpensTheGiftBoxAndItsShopRoutineThePopup)
{
    build();
    auto* rewards = at<ZRewardsMgr>("RewardsMgr");
    ASSERT_TRUE(rewards->links.characterShopSetup && rewards->links.unlockNewItem);
    rewards->links.unlockNewItem();
    EXPECT_TRUE(object("UnlockPopup")->activeSelf());
    popup->CloseButton();
    // Closing the popup leads to the gift box, so the shop is left first; otherwise the checks
    // below could pass on the box already open.
    shop->Back();
    rewards->links.characterShopSetup();
    EXPECT_TRUE(object("CharGiftBox")->activeSelf());
    EXPECT_TRUE(object("GiftUnlockButton")->activeSelf());
    EXPECT_EQ(at<pm::Text>("GiftTitle")->text(), "UNLOCK\nNEW GIFT!");
}

} // namespace

namespace {

class BackKey : public CharShopScreen
{};

TEST_F(BackKey, DeclinesAnOfferLeavesTheShopAndWaitsForACeremony)
{
    build();
    pressKey(pm::Key::P);
    pressKey(pm::Key::Escape);
    EXPECT_FALSE(object("UnlockPopup")->activeSelf());
    EXPECT_FALSE(owned(1));
    EXPECT_FALSE(engine.quitRequested());

    scene->ShowUnlock();
    runSeconds(0.5);
    shop->UnlockNow();
    pressKey(pm::Key::Escape);
    EXPECT_TRUE(object("CharShop")->activeSelf()); // the box spins on
    // Long enough for the ceremony to finish, after which the same key leaves the shop.
    runSeconds(12);
    pressKey(pm::Key::Escape);
    EXPECT_FALSE(object("CharShop")->activeSelf());
    EXPECT_TRUE(object("Canvas")->activeSelf());
    EXPECT_FALSE(engine.quitRequested());
}

} // namespace
