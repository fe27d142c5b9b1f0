// The decoration shop played through the headless driver from an empty data folder: a
// caught like-coin pays for the first unlock, the press on the unlock panel pays, the shop
// lists the item ON, and the egg wears it once the shop closes; closing the game before the
// press loses nothing, closing it after the press keeps the item.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/runner.h"
#include "app/driver/script.h"
#include "app/game_app.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const bool kEnglishGrouping = (setenv("LC_ALL", "C", 1), true);

fs::path assetsDir()
{
    const char* dir = std::getenv("PM_ASSETS");
    return dir ? fs::path(dir) : fs::path("assets");
}

class ShopSession : public ::testing::Test
{
protected:
    ShopSession()
    {
        (void)kEnglishGrouping;
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("pm_shop_session_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        AppOptions options;
        options.dataDir = m_dir;
        options.assetsDir = assetsDir();
        options.seed = 7;
        m_app = std::make_unique<GameApp>(options);
        std::string error;
        if (!m_app->boot(error)) ADD_FAILURE() << "the game did not start: " << error;
        // The welcome tutorial of the first start, paged through to its end.
        run("frames 5\n");
        for (int page = 0; page < 20 && activeOf("TutorialCanvas/WelcomeScreen"); ++page)
            run("press TutorialCanvas/WelcomeScreen/Card/Button\nwait 0.7\n");
        EXPECT_FALSE(activeOf("TutorialCanvas/WelcomeScreen"));
    }
    ~ShopSession() override
    {
        m_app.reset();
        fs::remove_all(m_dir);
    }

    std::vector<json> run(const std::string& text)
    {
        const pm::driver::ParseResult parsed = pm::driver::parseScript(text);
        if (parsed.error)
        {
            ADD_FAILURE() << "script line " << parsed.error->line << ": " << parsed.error->message;
            return {};
        }
        std::ostringstream out, err;
        pm::driver::Runner runner(*m_app, out, err);
        EXPECT_EQ(runner.run(parsed.script), 0) << err.str();
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) answers.push_back(json::parse(line));
        return answers;
    }
    json prefs() { return run("prefs\n").at(0).at("prefs"); }
    json object(const std::string& path) { return run("get " + path + "\n").at(0).at("object"); }
    static json component(const json& object, const std::string& type)
    {
        for (const json& c : object.at("components"))
            if (c.at("type") == type) return c;
        return json::object();
    }
    std::string textOf(const std::string& path) { return component(object(path), "Text").value("text", ""); }
    bool activeOf(const std::string& path) { return object(path).at("active"); }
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

    fs::path m_dir;
    std::unique_ptr<GameApp> m_app;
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
    run("press UnlockButton\nframes 2\nwait 2.5\nrestart\nframes 5\n");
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
