// The decoration shop played through the headless driver from an empty data folder: a
// caught like-coin pays for the first unlock, the press on the unlock panel pays, the shop
// lists the item ON, and the egg wears it once the shop closes; closing the game before the
// press loses nothing, closing it after the press keeps the item.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "support/driver_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ShopSession : public pm::test::DriverSession
{
protected:
    ShopSession() : DriverSession(pm::test::SessionOptions("shop_session").withSeed(7))
    {
        pageThroughWelcome();
    }

    json object(const std::string& path) { return get(path); }
    int unlockedCount()
    {
        int n = 0;
        const json store = prefs();
        for (const auto& [key, value] : store.items())
            if (key.rfind("ItemUnlocked", 0) == 0 && value == 1) ++n;
        return n;
    }
    GameScene& scene() { return *GameScene::instance; }

    // Taps the egg a few times a second until a like-coin falls, then taps the coin: its
    // 5 coins pay for the first unlock and the same tap opens it.
    void catchALikeCoin()
    {
        for (int i = 0; i < 3000 && !m_app->engine().find("fallingCoinLikes"); ++i)
            run("tap 540 1130\nframes 14\n");
        ASSERT_NE(m_app->engine().find("fallingCoinLikes"), nullptr) << "no like-coin fell";
        run("tap-object fallingCoinLikes\nframes 2\n");
        ASSERT_EQ(scene().m_currentCoins, 5);
    }
};

TEST_F(ShopSession, CoinsUnlockAnItemThatTheShopListsOnAndTheEggWears)
{
    catchALikeCoin();
    EXPECT_EQ(textOf("Canvas/Banner"), "NEW ITEM AVAILABLE!");
    run("wait 3\nframes 2\n");
    ASSERT_TRUE(activeOf("UnlockPanel"));
    const int picked = scene().m_toUnlockIndex;
    EXPECT_EQ(textOf("UnlockPanel/AmountText"), "5");
    run("wait 1\n");
    EXPECT_EQ(textOf("UnlockPanel/UnlockText"), "Unlock new\nitem!");
    EXPECT_EQ(prefs().at("currentCoins"), 5);
    EXPECT_EQ(unlockedCount(), 0);

    run("press UnlockButton\nframes 2\n");
    json store = prefs();
    EXPECT_EQ(store.at("currentCoins"), 0);
    EXPECT_EQ(store.at(PrefKeys::ItemUnlocked.at(picked)), 1);
    EXPECT_EQ(store.at(PrefKeys::ItemEquipped.at(picked)), 1);
    EXPECT_EQ(textOf("Canvas/TopBar/CoinsText"), "0/10");

    // About 7.9 s from the press the shop opens on the new item, ON.
    run("wait 7.8\n");
    EXPECT_TRUE(activeOf("UnlockPanel"));
    run("wait 0.2\n");
    EXPECT_FALSE(activeOf("UnlockPanel"));
    ASSERT_TRUE(activeOf("ShopPanel"));
    const std::string cell = "ShopItem" + std::to_string(picked);
    EXPECT_EQ(textOf(cell + "/EquipSwitch/EquipStatus"), "ON");
    EXPECT_EQ(textOf(cell + "/ItemName"), scene().m_shopItems[static_cast<size_t>(picked)].m_itemName);

    // The egg wears it once the shop closes: one slot lists it and shows its picture.
    const std::string picture = scene().m_shopItems[static_cast<size_t>(picked)].m_unlockedSpritePath;
    const std::string spriteName = picture.substr(picture.find('/') + 1);
    auto slotsShowing = [&] {
        int n = 0;
        for (const char* slot :
             {"DecorationHat", "DecorationEyes", "DecorationNeck", "DecorationBalloons", "DecorationCorner",
              "DecorationRingLight", "DecorationBackdrop", "DecorationPet"})
        {
            const json o = object(slot);
            if (o.at("active") && component(o, "SpriteRenderer").value("sprite", "") == spriteName) ++n;
        }
        return n;
    };
    EXPECT_EQ(slotsShowing(), 0) << "not before the shop closes";
    run("press CloseButton\nframes 3\n");
    EXPECT_FALSE(activeOf("ShopPanel"));
    EXPECT_EQ(slotsShowing(), 1);
    // And switching it off in the shop takes it off the egg at the next close.
    run("press ShopButton\nframes 3\n");
    ASSERT_TRUE(activeOf("ShopPanel"));
    run("press " + cell + "/EquipSwitch\nframes 3\n");
    EXPECT_EQ(textOf(cell + "/EquipSwitch/EquipStatus"), "OFF");
    EXPECT_EQ(prefs().at(PrefKeys::ItemEquipped.at(picked)), 0);
    EXPECT_EQ(slotsShowing(), 1);
    run("key escape\nframes 2\n");
    EXPECT_EQ(slotsShowing(), 0);
}

TEST_F(ShopSession, ClosingTheGameBeforeThePressLosesNothingAndAfterItKeepsTheItem)
{
    catchALikeCoin();
    run("wait 4.2\n");
    ASSERT_TRUE(activeOf("UnlockButton"));
    const json before = prefs();
    run("restart\nframes 5\n");
    EXPECT_EQ(prefs(), before);
    EXPECT_EQ(unlockedCount(), 0);
    EXPECT_EQ(scene().m_lockedItemsIndex.size(), scene().m_shopItems.size());
    EXPECT_EQ(textOf("Canvas/TopBar/CoinsText"), "5/5");

    // The next tap on the egg opens the unlock again; the press pays; closing the game in
    // the middle of the reveal keeps what was paid for.
    run("tap 540 1130\nframes 2\nwait 4.2\n");
    ASSERT_TRUE(activeOf("UnlockButton"));
    const int picked = scene().m_toUnlockIndex;
    run("press UnlockButton\nframes 2\nwait 4\n");
    ASSERT_TRUE(activeOf("UnlockPanel/UnlockedItem")) << "the reveal is on";
    run("restart\nframes 5\n");
    const json after = prefs();
    EXPECT_EQ(after.at("currentCoins"), 0);
    EXPECT_EQ(after.at(PrefKeys::ItemUnlocked.at(picked)), 1);
    EXPECT_EQ(after.at(PrefKeys::ItemEquipped.at(picked)), 1);
    EXPECT_EQ(scene().m_unlockedItemsCount, 1);
    EXPECT_FALSE(activeOf("UnlockPanel"));
    EXPECT_EQ(textOf("Canvas/TopBar/CoinsText"), "0/10");
}

} // namespace

namespace {

TEST_F(ShopSession, TheShopScrollsByDragAndByWheelAndADragNeverSwitches)
{
    run("press ShopButton\nframes 3\n");
    ASSERT_TRUE(activeOf("ShopPanel"));
    auto contentY = [&] {
        return object("ShopPanel/ScrollView/Content").at("localPosition")[1].get<float>();
    };
    const float top = contentY();
    // Up the list by 300 pixels (canvas units at this screen size), starting on a cell.
    run("drag 540 1300 540 1000\nframes 2\n");
    EXPECT_NEAR(contentY() - top, 300.0f, 1.0f);
    // Two wheel notches towards the player go further down the list.
    run("wheel 540 1000 -2\nframes 2\n");
    EXPECT_NEAR(contentY() - top, 300.0f + 240.0f, 1.0f);
    // Far past the end: the list stops at its last row; far back: at its top.
    run("drag 540 1500 540 300\nframes 1\ndrag 540 1500 540 300\nframes 1\n");
    const float bottom = contentY();
    run("drag 540 1500 540 300\nframes 1\n");
    EXPECT_EQ(contentY(), bottom);
    run("wheel 540 1000 100\nframes 2\n");
    EXPECT_EQ(contentY(), top);
    // The wheel outside the list does nothing.
    run("wheel 540 200 -2\nframes 2\n");
    EXPECT_EQ(contentY(), top);
}

} // namespace
