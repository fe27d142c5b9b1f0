// Sessions of the real game through the headless driver: what survives the player
// closing and reopening it, the screen's touches as the driver sends them, and a longer
// session after which the store holds only keys of the key index.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "content/data/game_data.h"
#include "core/pref_keys.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "support/driver_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Where a tap lands on the egg, clear of every UI element.
constexpr const char* kEggTap = "tap 540 1130\n";
// The press that pays on the open unlock panel, and the reveal up to the shop.
constexpr const char* kPressUnlock = "press UnlockButton\nframes 2\nwait 8\n";

class EggSession : public pm::test::DriverSession
{
protected:
    EggSession() : DriverSession(pm::test::SessionOptions("egg_session")) {}

    // A like-coin held still at the world point under the egg tap.
    void dropLikeCoin()
    {
        ZObjectMgr* pools = ZObjectMgr::Instance();
        ASSERT_NE(pools, nullptr);
        ASSERT_NE(pools->Spawn2D("fallingCoinLikes", {0, -1.7f}), nullptr);
    }
    GameScene& scene() { return *GameScene::instance; }
    KD_GameScene& egg() { return *scene().eggController(); }
};

TEST_F(EggSession, LikesLevelCoinsAndUnlockedItemsSurviveARestart)
{
    skipWelcome();
    // Level 1 needs 250 likes; a tap every five frames never fills the fever bar.
    run(repeat(std::string(kEggTap) + "frames 5\n", 250) + "wait 9\n");
    ASSERT_EQ(egg().currentLevel(), 2);
    ASSERT_TRUE(egg().canCrack());

    // A like-coin pays 5, which is the first price: the same tap opens the unlock, the press
    // on the unlock panel pays for the pick, and the shop shows it before the egg comes back.
    dropLikeCoin();
    run("tap-object fallingCoinLikes\nframes 2\nwait 4.2\n" + std::string(kPressUnlock) +
        "key escape\nframes 2\n");
    ASSERT_EQ(scene().m_unlockedItemsCount, 1);
    ASSERT_TRUE(egg().canCrack());
    const int picked = scene().m_toUnlockIndex;
    dropLikeCoin();
    run("tap-object fallingCoinLikes\nframes 2\n");
    EXPECT_TRUE(m_notes.empty()) << m_notes;

    const json before = prefs();
    EXPECT_EQ(before.at("EggLikes"), 252);
    EXPECT_EQ(before.at("CurrentLevel"), 2);
    EXPECT_EQ(before.at("currentCoins"), 5);
    EXPECT_EQ(before.at(PrefKeys::ItemUnlocked.at(picked)), 1);
    EXPECT_EQ(before.at(PrefKeys::ItemEquipped.at(picked)), 1);
    const std::string likes = textOf("Canvas/Post/LikesText");
    const std::string level = textOf("Canvas/Post/AccountText");
    const std::string coins = textOf("Canvas/TopBar/CoinsText");
    EXPECT_EQ(likes, "252");
    EXPECT_NE(level.find("LEVEL 2"), std::string::npos) << level;
    EXPECT_EQ(coins, "5/10");

    run("restart\nframes 2\n");
    EXPECT_EQ(prefs(), before);
    EXPECT_EQ(textOf("Canvas/Post/LikesText"), likes);
    EXPECT_EQ(textOf("Canvas/Post/AccountText"), level);
    EXPECT_EQ(textOf("Canvas/TopBar/CoinsText"), coins);
    EXPECT_EQ(egg().currentLikes(), 252);
    EXPECT_EQ(scene().m_unlockedItemsCount, 1);
    EXPECT_EQ(scene().m_lockedItemsIndex.size(), scene().m_shopItems.size() - 1);

    run(std::string(kEggTap) + "frames 2\n");
    EXPECT_EQ(prefs().at("EggLikes"), 253);
}

TEST_F(EggSession, TheDriversTouchesAllBeginTogetherAndTheShopButtonIsNoLike)
{
    skipWelcome();
    run("touches 300 1100 540 1130 780 1160\nframes 1\n");
    EXPECT_EQ(egg().currentLikes(), 3);
    run("press ShopButton\nframes 3\n");
    EXPECT_EQ(egg().currentLikes(), 3);
    EXPECT_TRUE(pm::gameObjectOf(scene().m_shopPanel)->activeSelf());
    // The open shop takes the touches meant for the egg.
    run(std::string(kEggTap) + "frames 2\n");
    EXPECT_EQ(egg().currentLikes(), 3);
    run("key escape\nframes 1\n");
    EXPECT_TRUE(m_app->running());
    EXPECT_FALSE(pm::gameObjectOf(scene().m_shopPanel)->activeSelf());
    run(std::string(kEggTap) + "frames 2\n");
    EXPECT_EQ(egg().currentLikes(), 4);
    // Nothing open and the egg taking taps: the back key closes the game.
    run("key escape\nframes 1\n");
    EXPECT_FALSE(m_app->running());
}

TEST_F(EggSession, ALongSessionWritesOnlyKeysOfTheKeyIndex)
{
    skipWelcome();
    pm::LogCapture log;
    std::string script;
    // Bursts of sixteen fingers fill the fever bar into the bonus passage.
    script += repeat("touches 200 1100 260 1100 320 1100 380 1100 440 1100 500 1100 560 1100 620 1100 "
                     "200 1160 260 1160 320 1160 380 1160 440 1160 500 1160 560 1160 620 1160\nframes 1\n",
                     8);
    script += "wait 5\n";
    // The shop, opened and closed with the back key; the app in the background and back.
    script += "press ShopButton\nframes 3\nkey escape\nframes 1\n";
    script += "pause on\nframes 30\npause off\nfocus off\nframes 10\nfocus on\n";
    // Steady tapping through several hatchings and on past the like-coin and the reward offer.
    script += repeat(std::string(kEggTap) + "frames 5\n", 3600);
    script += "wait 30\n";
    run(script);
    ASSERT_TRUE(m_app->running());
    // About every four minutes of play a like-coin drops in at the top and falls across the
    // screen; catching it pays the first price and opens an unlock.
    ASSERT_TRUE(m_notes.empty()) << m_notes;
    for (int frame = 0; frame < 60 * 300 && !m_app->engine().find("fallingCoinLikes"); ++frame)
        m_app->engine().step();
    run("tap-object fallingCoinLikes\nframes 2\n");
    EXPECT_TRUE(m_notes.empty()) << "no like-coin fell: " << m_notes;
    run("wait 4.2\n" + std::string(kPressUnlock) + "press CloseButton\nframes 3\n");
    EXPECT_EQ(scene().m_unlockedItemsCount, 1);
    EXPECT_GE(egg().currentLevel(), 2);

    const GameData data = loadGameData(pm::test::shippedAssetsDir());
    std::vector<std::string> saveNames;
    for (const auto& row : data.gameManager.m_listLeaderboard)
        saveNames.push_back(row.saveName);
    const json store = prefs();
    ASSERT_FALSE(store.empty());
    for (const auto& [key, value] : store.items())
        EXPECT_NE(PrefKeys::find(key, saveNames), nullptr) << "'" << key << "' is not in the key index";
    EXPECT_EQ(log.count(pm::LogLevel::Error, "key index"), 0);

    run("restart\nframes 2\n");
    EXPECT_EQ(prefs(), store);
}

TEST_F(EggSession, StoredValuesOutOfRangeOrNotUtf8DoNotStopTheGame)
{
    pm::LogCapture log;
    pm::PrefsStore& store = pm::Prefs::store();
    store.setInt(PrefKeys::CurrentLevel.text, 99999);
    store.setInt(PrefKeys::EggLikes.text, 2147483647);
    store.setString("Stray\xff", "bad \xfe text"); // a hand-edited store
    skipWelcome();                                 // a restart: the store is read again and checked
    run(std::string(kEggTap) + "frames 2\n");
    EXPECT_TRUE(log.contains("'CurrentLevel'"));
    EXPECT_TRUE(log.contains("'EggLikes'"));
    const json p = prefs(); // the invalid text comes out replaced, the run goes on
    EXPECT_EQ(p.at("CurrentLevel"), 1);
    EXPECT_EQ(p.at("EggLikes"), 1);
    EXPECT_EQ(p.at("Stray\xef\xbf\xbd"), "bad \xef\xbf\xbd text");
}

} // namespace
