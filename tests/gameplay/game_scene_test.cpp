// The scene controller: start-up keys, the hook, the gate of the buttons, play time and
// the pointer-over-UI test, on a small scene built in code.
#include <gtest/gtest.h>

#include "core/z_audio_mgr.h"
#include "kd_egg_fixture.h"
#include "platform/ui/graphic_raycaster.h"
#include "shop/shop_panel_script.h"
#include "shop/unlock_panel_script.h"
#include "ui/welcome_screen_obj.h"

namespace {

using pm::Prefs;

// The egg screen with one playable egg, the tutorial and the shop; the scene's links to the
// managers, the sign-in and the tutorial counted.
class GameSceneTest : public eggtest::EggScreen
{
protected:
    // Builds with "TutorialDone" as the test left it; the first frame has not run yet.
    void build(int shopItems)
    {
        EggScreen::build({.requiredLikes = {10}, .shopItems = shopItems, .tutorialDone = false}, false);
    }

    void beforeStart(content::GameSceneSkeleton& s) override
    {
        s.scene.m_LikesTxt->setText("stale");
        s.scene.links.initiateTutorial = [this, tutorial = s.scene.links.initiateTutorial] {
            ++tutorialStarts;
            if (tutorial) tutorial();
        };
        s.scene.links.enableManagers = [this] { ++managerEnables; };
        s.scene.links.login = [this] { ++logins; };
    }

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
    Prefs::SetInt(PrefKeys::TutorialDone.text, 1);
    build(1);
    engine.step();
    const pm::Vec2 button = shopButtonPoint();
    EXPECT_TRUE(scene->IsPointerOverUIObject(button));
    EXPECT_FALSE(scene->IsPointerOverUIObject(kOpenScreen));
    scene->m_MainGraphicRaycaster->setEnabled(false); // as the minigame does
    EXPECT_FALSE(scene->IsPointerOverUIObject(button));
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
