// The character shop in the real game from a fresh install, reached by name through the
// driver's `call`: every one of its operations is in the game's table, and its purchases,
// selection and opening report their analytics events.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "content/game_operations.h"
#include "support/consent_steps.h"
#include "support/driver_session.h"

namespace {

using nlohmann::json;

class CharShopSession : public pm::test::DriverSession
{
protected:
    CharShopSession() : DriverSession(pm::test::SessionOptions("char_shop_session"))
    {
        run(std::string(consent_steps::kAccept) + "frames 5\n");
    }

    json analytics() { return run("analytics\n").at(0).at("analytics"); }
    json shopState() { return run("charshop state\n").at(0).at("charshop"); }
};

TEST_F(CharShopSession, EveryShopOperationIsCallableByNameAndRuns)
{
    struct Case
    {
        const char* name;
        std::vector<pm::OperationValue> args;
    };
    const Case cases[] = {
        {"GameScene.AddCoins", {6}},
        {"GameScene.SpendCoins", {1}},
        {"GameScene.ResetCoins", {}},
        {"GameScene.PurchaseItem", {}},
        {"GameScene.BuyBird", {1}},
        {"GameScene.BuyBall", {1}},
        {"GameScene.ConfirmBirdPurchase", {2}},
        {"GameScene.ConfirmCasinoPurchase", {3}},
        {"GameScene.UseBird", {2}},
        {"GameScene.ShowShop", {1}},
        {"ShopScene.SelectBird", {}},
        {"ShopScene.Back", {}},
        {"GameScene.ShowShop", {0}},
        {"ShopScene.UnlockNow", {}},
        {"GameScene.ShowUnlock", {}},
        {"GameScene.UnlockNewItem", {}},
        {"ZUnlockManager.ShowUnlock", {4, 1}},
        {"ZUnlockManager.UnlockBirdAnim", {}},
        {"ZUnlockManager.PlayFromUnlock", {}},
        {"ZUnlockManager.CloseButton", {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gameOperations().call(c.name, c.args), "") << c.name;
        run("frames 2\n");
    }
    // The calls reached the game: the popup's character and those confirmed are owned.
    const json owned = shopState().at("owned");
    for (int id : {2, 3, 4})
        EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << id;
}

TEST_F(CharShopSession, OpeningBuyingAndSelectingReportTheirEvents)
{
    const json before = analytics();
    run("call GameScene.AddCoins 1000\nwait 1\n"
        "call GameScene.ShowShop 1\n"
        "call GameScene.ConfirmBirdPurchase 5\n"
        "call GameScene.BuyBall 3\n"
        "call GameScene.BuyBall 3\n" // owned: nothing bought, nothing reported
        "call GameScene.UseBird 5\n"
        "call GameScene.UseBird 7\n"); // not owned: no selection
    json events = analytics();
    ASSERT_GE(events.size(), before.size());
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(before.size()));
    const json expected = {
        {{"hook", "SendShopButton"}},
        {{"hook", "SendSpendShopItemEvent"}, {"itemId", "birdbought5"}, {"price", 100.0}},
        {{"hook", "SendCharComplete"}, {"charType", "char"}, {"levelNumber", 0}},
        // The ball reports the character price of the next purchase.
        {{"hook", "SendSpendShopItemEvent"}, {"itemId", "ballbought3"}, {"price", 150.0}},
        {{"hook", "SendCharComplete"}, {"charType", "ball"}, {"levelNumber", 1}},
        {{"hook", "SendUseChar"}, {"characterId", 5}},
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(shopState().at("purse"), 1000 - 100 - 250);
}

TEST_F(CharShopSession, ResultsWithTheFullPurseOpenTheGiftBox)
{
    // The results step's unlock badge hands over to the character shop's gift box 2 s later.
    run("call GameScene.AddCoins 100\nwait 1\ncall GameScene.ShowResultsScreen\nwait 2.5\n");
    EXPECT_EQ(shopState().at("state"), 2); // the shop
    EXPECT_TRUE(activeOf("CharShop"));
}

} // namespace
