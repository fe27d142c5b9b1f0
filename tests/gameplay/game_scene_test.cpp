// The scene controller: start-up keys, the hook, the gate of the buttons, play time and
// the pointer-over-UI test, on a small scene built in code.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/pref_keys.h"
#include "core/z_audio_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/resources/resources.h"
#include "platform/scene/static_reset.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/shop_panel_script.h"
#include "shop/unlock_panel_script.h"
#include "ui/welcome_screen_obj.h"

namespace {

using pm::Prefs;

class GameSceneTest : public ::testing::Test
{
protected:
    GameSceneTest()
    {
        pm::resetStatics();
        if (const char* assets = std::getenv("PM_ASSETS")) pm::resources().setRoot(assets);
    }
    ~GameSceneTest() override { pm::resetStatics(); }

    // The scene as the content builds it, reduced to what the controller touches: objects
    // of a scene being built start together once it is built, with their links set.
    void build(int shopItems)
    {
        engine.buildScene("GameScene", [&](pm::Engine&, pm::Scene&) { fill(shopItems); });
    }

    void fill(int shopItems)
    {
        engine.createObject("EventSystem").addComponent<pm::EventSystem>();
        pm::GameObject& canvasObj = engine.createObject("Canvas");
        canvasObj.addComponent<pm::RectTransform>();
        canvasObj.addComponent<pm::Canvas>();
        raycaster = &canvasObj.addComponent<pm::GraphicRaycaster>();
        pm::GameObject& block = engine.createObject("Block", &canvasObj.transform());
        auto& rt = block.addComponent<pm::RectTransform>();
        rt.setSizeDelta({200, 200});
        block.addComponent<pm::Image>();

        auto label = [&](const char* name) {
            pm::GameObject& o = engine.createObject(name, &canvasObj.transform());
            o.addComponent<pm::RectTransform>();
            auto& t = o.addComponent<pm::Text>();
            t.setRaycastTarget(false);
            return &t;
        };
        pm::GameObject& host = engine.createObject("GameScene");
        egg = &host.addComponent<KD_GameScene>();
        egg->m_EggSprites.resize(1); // one playable egg
        egg->m_Levels = {{10, "1"}};
        scene = &host.addComponent<GameScene>();
        scene->m_listGamesceneInstance.emplace_back(egg);
        scene->m_LevelTxt = label("LevelTxt");
        scene->m_LikesTxt = label("LikesTxt");
        scene->m_LikesTxt->setText("stale");
        scene->m_MainGraphicRaycaster = raycaster;
        scene->m_shopPanel = &engine.createObject("ShopPanel").addComponent<ShopPanelScript>();
        scene->m_shopPanel->gameObject().setActive(false);
        scene->m_unlockPanel = &engine.createObject("UnlockPanel").addComponent<UnlockPanelScript>();
        scene->m_unlockPanel->gameObject().setActive(false);
        scene->m_WelcomeScreenObj = &engine.createObject("WelcomeScreen").addComponent<WelcomeScreenObj>();
        scene->m_shopItems.resize(static_cast<size_t>(shopItems));
        scene->links.initiateTutorial = [this] { ++tutorialStarts; };
        scene->links.enableManagers = [this] { ++managerEnables; };
        scene->links.login = [this] { ++logins; };
    }

    pm::Engine engine;
    GameScene* scene = nullptr;
    KD_GameScene* egg = nullptr;
    pm::GraphicRaycaster* raycaster = nullptr;
    int tutorialStarts = 0, managerEnables = 0, logins = 0;
};

TEST_F(GameSceneTest, CreationPublishesTheSceneAndStartsTheManagers)
{
    build(3);
    EXPECT_EQ(GameScene::instance, scene);
    EXPECT_EQ(engine.time().targetFrameRate(), 60);
    EXPECT_EQ(managerEnables, 1);
    ASSERT_NE(ZAudioMgr::Instance(), nullptr);
    EXPECT_TRUE(ZAudioMgr::Instance()->enabled());
    EXPECT_EQ(logins, 0); // sign-in waits for the first frame

    engine.step();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(scene->m_eState, GAME_STATE::IDLE);
    EXPECT_EQ(scene->m_scriptGamesceneInstance.get(), egg);
    // The set-up clears both texts and the egg controller's level set-up fills them again.
    EXPECT_EQ(scene->m_LikesTxt->text(), "0");
    EXPECT_EQ(scene->m_LevelTxt->text(), "pellowmere\n<color=#C1C2C1FF>LEVEL 1</color>");
    EXPECT_TRUE(egg->canCrack());
}

TEST_F(GameSceneTest, FirstLaunchCreatesTheShopKeysAndShowsTheWelcome)
{
    build(4);
    engine.step();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(Prefs::HasKey(PrefKeys::ItemUnlocked.at(i)));
        EXPECT_EQ(Prefs::GetInt(PrefKeys::ItemUnlocked.at(i), -1), 0);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::ItemEquipped.at(i), -1), 0);
    }
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::ItemUnlocked.at(4)));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CatchCoinMinigameMax.text), 10);
    EXPECT_EQ(scene->m_unlockedItemsCount, 0);
    EXPECT_EQ(scene->m_lockedItemsIndex, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(scene->m_WelcomeScreenObj->gameObject().activeSelf());
    EXPECT_EQ(tutorialStarts, 1);
}

TEST_F(GameSceneTest, ALaterLaunchCountsUnlockedItemsAndKeepsEquippedValues)
{
    for (int i = 0; i < 7; ++i)
        Prefs::SetInt(PrefKeys::ItemUnlocked.at(i), i == 2 || i == 5 ? 1 : 0);
    Prefs::SetInt(PrefKeys::ItemUnlocked.at(6), 2); // anything but 1 counts as locked
    Prefs::SetInt(PrefKeys::ItemEquipped.at(2), 1);
    Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, 30);
    Prefs::SetInt(PrefKeys::TutorialDone.text, 7); // any value: only presence matters
    build(8);
    engine.step();
    EXPECT_EQ(scene->m_unlockedItemsCount, 2);
    EXPECT_EQ(scene->m_lockedItemsIndex, (std::vector<int>{0, 1, 3, 4, 6, 7}));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::ItemEquipped.at(2)), 1);
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::ItemEquipped.at(0))); // existing items get no new keys
    EXPECT_TRUE(Prefs::HasKey(PrefKeys::ItemEquipped.at(7)));  // a new item does
    EXPECT_EQ(Prefs::GetInt(PrefKeys::CatchCoinMinigameMax.text), 30);
    EXPECT_FALSE(scene->m_WelcomeScreenObj->gameObject().activeSelf());
    EXPECT_EQ(tutorialStarts, 0);
}

TEST_F(GameSceneTest, TheShopButtonWorksOnlyWhileTheEggTakesTaps)
{
    Prefs::SetInt(PrefKeys::TutorialDone.text, 1);
    build(1);
    engine.step();
    auto* backend = dynamic_cast<pm::HeadlessAudioBackend*>(&pm::audioBackend(engine));
    ASSERT_NE(backend, nullptr);

    egg->setCanCrack(false);
    scene->GameButtonCallback(0);
    engine.step();
    EXPECT_FALSE(scene->m_shopPanel->gameObject().activeSelf());
    EXPECT_EQ(backend->playCount("snd_buttonDown"), 0);

    egg->setCanCrack(true);
    EXPECT_TRUE(scene->isOnGameplayAndPlaying());
    scene->GameButtonCallback(0);
    engine.step();
    EXPECT_TRUE(scene->m_shopPanel->gameObject().activeSelf());
    EXPECT_EQ(backend->playCount("snd_buttonDown"), 1);
    // An open shop stops play time even though the egg would take taps.
    EXPECT_FALSE(scene->isOnGameplayAndPlaying());

    int arcadeOpens = 0;
    scene->links.openArcade = [&] { ++arcadeOpens; };
    scene->GameButtonCallback(1);
    egg->setCanCrack(false);
    scene->GameButtonCallback(1);
    scene->GameButtonCallback(7); // other indexes do nothing
    EXPECT_EQ(arcadeOpens, 1);
}

TEST_F(GameSceneTest, PlayTimeStopsWhileTheWelcomeScreenShows)
{
    build(1);
    engine.step();
    ASSERT_TRUE(egg->canCrack());
    EXPECT_FALSE(scene->isOnGameplayAndPlaying());
    scene->m_WelcomeScreenObj->gameObject().setActive(false);
    EXPECT_TRUE(scene->isOnGameplayAndPlaying());
    scene->m_unlockPanel->gameObject().setActive(true);
    EXPECT_FALSE(scene->isOnGameplayAndPlaying());
}

TEST_F(GameSceneTest, PointerOverUIHonoursTheMainRaycaster)
{
    build(1);
    engine.step();
    const pm::Vec2 centre{540, 960}; // the 200x200 block sits in the middle of the canvas
    const pm::Vec2 corner{20, 20};
    EXPECT_TRUE(scene->IsPointerOverUIObject(centre));
    EXPECT_FALSE(scene->IsPointerOverUIObject(corner));
    raycaster->setEnabled(false); // as the minigame does
    EXPECT_FALSE(scene->IsPointerOverUIObject(centre));
}

TEST_F(GameSceneTest, HexColoursParseAsTheEngineParsesThem)
{
    struct Case
    {
        const char* hex;
        pm::Color colour;
    };
    const Case cases[] = {
        {"ff0000", {1, 0, 0, 1}},
        {"00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"abc", {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1}},
        {"zzzzzz", pm::Color::clear()},
        {"", pm::Color::clear()},
    };
    for (const Case& c : cases)
    {
        const pm::Color got = GameScene::getHexColor(c.hex);
        EXPECT_NEAR(got.r, c.colour.r, 1e-6) << c.hex;
        EXPECT_NEAR(got.g, c.colour.g, 1e-6) << c.hex;
        EXPECT_NEAR(got.b, c.colour.b, 1e-6) << c.hex;
        EXPECT_NEAR(got.a, c.colour.a, 1e-6) << c.hex;
    }
}

} // namespace
