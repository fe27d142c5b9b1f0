// The egg screen of "GameScene" for the egg and wallet tests: the scene skeleton with the
// installers a test picks, on designer data of its own (a level table and price table the
// test chooses, the shipped pictures), and helpers that tap and run time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/data_fixtures.h"
#include "content/scenes/installers.h"
#include "core/pref_keys.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene/static_reset.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/unlock_panel_script.h"

namespace eggtest {

// Digit grouping is read once per process; pin it to English before any test formats a number.
inline const bool kEnglishGrouping = (setenv("LC_ALL", "C", 1), true);

using Installer = void (*)(content::GameSceneSkeleton&);

// What a test chooses about its egg screen.
struct EggSetup
{
    std::vector<int> requiredLikes{100, 300, 600}; // running totals, one level per egg picture
    std::vector<int> prices{};                     // the unlock price table
    int shopItems = 0;
    std::vector<ShopItemIndexToggler> groups{};
    bool tutorialDone = true; // stores "TutorialDone" before building, as a later start has it
    std::vector<tutorialFrameStruct> tutorialFrames{
        {"Tutorial/frame_01", "Tap the egg."}}; // the welcome pages
    std::vector<std::string> fingerSprites{"Tutorial/finger_up", "Tutorial/finger_down"};
    // The subsystems whose objects the scene gets, in building order.
    std::vector<Installer> installers{content::installEggScreen, content::installTutorial,
                                      content::installShop, content::installDecorations,
                                      content::installMinigame};
};

// The small valid data set with the test's levels, eggs (the shipped pictures "egg_01"...),
// shop table and tutorial pages.
inline GameData eggData(const EggSetup& setup)
{
    GameData data = loadDocuments(minimalDocuments());
    EggLevelTable& levels = data.levels;
    levels.m_Levels.clear();
    levels.m_EggSprites.clear();
    for (size_t i = 0; i < setup.requiredLikes.size(); ++i)
    {
        levels.m_Levels.push_back({setup.requiredLikes[i], std::to_string((i + 1) * 10)});
        char path[32];
        std::snprintf(path, sizeof path, "Eggs/egg_%02zu", i + 1);
        levels.m_EggSprites.emplace_back(path);
    }
    levels.m_crackedPartialEggSprites = {"Eggs/crack_1", "Eggs/crack_2", "Eggs/crack_3", "Eggs/crack_4"};
    levels.m_faceSprites = {"Eggs/face_normal", "Eggs/face_cracked"};
    levels.m_HeartLikeSprites = {"Sprites/heart_empty", "Sprites/heart_filled"};
    levels.m_insideEggSprite = "Eggs/egg_inside";
    data.shop.m_shopItems.assign(static_cast<size_t>(setup.shopItems), ShopItemStruct{});
    data.shop.m_shopUnlockTuning = setup.prices;
    data.shop.m_AffectedToggledItems = setup.groups;
    data.tutorial.m_TutorialFrames = setup.tutorialFrames;
    data.tutorial.m_fingerSprites = setup.fingerSprites;
    return data;
}

class EggScreen : public ::testing::Test
{
protected:
    // A point of the screen with nothing of the UI over it.
    static constexpr pm::Vec2 kOpenScreen{540, 1500};

    EggScreen()
    {
        (void)kEnglishGrouping;
        pm::resetStatics();
        if (const char* assets = std::getenv("PM_ASSETS")) pm::resources().setRoot(assets);
        pm::resources().setDecodeVectorPixels(false); // sizes only: nothing is drawn
    }
    ~EggScreen() override { pm::resetStatics(); }

    // Builds the scene; with `runFirstFrame` the first frame (start-up and level set-up) has
    // run when it returns.
    void build(const EggSetup& setup = {}, bool runFirstFrame = true)
    {
        if (setup.tutorialDone) pm::Prefs::SetInt(PrefKeys::TutorialDone.text, 1);
        m_data = eggData(setup);
        engine.buildScene("GameScene", [&](pm::Engine& e, pm::Scene&) {
            content::GameSceneSkeleton s = content::buildSkeleton(e, m_data);
            for (Installer install : setup.installers)
                install(s);
            content::finishSkeleton(s);
            beforeStart(s);
        });
        findParts();
        if (runFirstFrame) engine.step();
    }
    // Runs once the installers have: a test connects its own links here.
    virtual void beforeStart(content::GameSceneSkeleton&) {}

    // --- input and time ---

    // Touches that all begin in the next frame; runs that frame.
    void touchesAt(const std::vector<pm::Vec2>& points)
    {
        for (pm::Vec2 p : points)
        {
            const int finger = m_nextFinger++;
            engine.input().feedTouchDown(finger, p);
            engine.input().feedTouchUp(finger, p);
        }
        engine.step();
    }
    void tapAt(pm::Vec2 p) { touchesAt({p}); }
    void tap() { tapAt(kOpenScreen); }
    void taps(int count)
    {
        for (int i = 0; i < count; ++i)
            tap();
    }
    void pressBack()
    {
        engine.input().feedKeyDown(pm::Key::Escape);
        engine.input().feedKeyUp(pm::Key::Escape);
        engine.step();
    }
    void runSeconds(double seconds) { engine.runFrames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Runs frames until `done` holds, at most `limit` seconds; the seconds it took.
    template <class Pred> double runUntil(Pred done, double limit)
    {
        const double start = engine.time().time();
        while (!done() && engine.time().time() - start < limit)
            engine.step();
        return engine.time().time() - start;
    }

    // Waits for the unlock panel's offer, presses its button, runs until the egg takes taps
    // again and closes the shop the panel handed over to; false when the offer never came.
    bool payAtThePanel()
    {
        runUntil([&] { return unlockScript->canUnlock(); }, 6.0);
        if (!unlockScript->canUnlock()) return false;
        unlockScript->ButtonCallback(0);
        runUntil([&] { return egg->canCrack(); }, 10.0);
        if (shopPanel && shopPanel->activeSelf()) pressBack(); // the shop the panel handed over to
        return egg->canCrack() && !(shopPanel && shopPanel->activeSelf());
    }

    // --- what the screen shows ---

    pm::HeadlessAudioBackend& audio()
    {
        return dynamic_cast<pm::HeadlessAudioBackend&>(pm::audioBackend(engine));
    }
    float fever() const { return feverBar->fillAmount(); }
    // The screen point of the middle of the shop button.
    pm::Vec2 shopButtonPoint() const
    {
        return canvas->canvasToScreenPoint(shopButton->canvasRect().center());
    }
    pm::Vec2 screenPointOf(pm::Vec3 world) const
    {
        const pm::Vec3 s = camera->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    static std::string nameOf(const pm::SpritePtr& s) { return s ? s->name : std::string("none"); }

    // The object at a driver path, inactive or not; fails the test when it is missing.
    pm::GameObject* at(const char* path) const
    {
        pm::GameObject* o = engine.findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T> T* at(const char* path) const
    {
        pm::GameObject* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    pm::Engine engine;
    GameScene* scene = nullptr;
    KD_GameScene* egg = nullptr;
    pm::Camera* camera = nullptr;
    pm::Canvas* canvas = nullptr;
    pm::RectTransform* shopButton = nullptr;
    pm::Image* feverBar = nullptr;
    pm::Image* progressFill = nullptr;
    pm::Image* heart = nullptr;
    pm::Image* coinsFill = nullptr;
    pm::Text* levelTxt = nullptr;
    pm::Text* likesTxt = nullptr;
    pm::Text* likedByTxt = nullptr;
    pm::Text* reachTxt = nullptr;
    pm::Text* bannerTxt = nullptr;
    pm::Text* coinsTxt = nullptr;
    pm::SpriteRenderer* eggRenderer = nullptr;
    pm::SpriteRenderer* faceRenderer = nullptr;
    pm::SpriteRenderer* shellRenderer = nullptr;
    pm::SpriteMask* crackMask = nullptr;
    pm::GameObject* sunRays = nullptr;
    pm::GameObject* whiteScreen = nullptr;
    pm::GameObject* tapHint = nullptr;
    pm::GameObject* eggMain = nullptr;
    pm::GameObject* minigameRoot = nullptr;
    pm::GameObject* shopPanel = nullptr;
    pm::GameObject* unlockPanel = nullptr;
    UnlockPanelScript* unlockScript = nullptr;
    pm::GameObject* welcomeScreen = nullptr;

private:
    // The parts the tests look at, by the paths the driver uses.
    void findParts()
    {
        pm::GameObject* controllers = at("GameScene");
        scene = controllers->getComponent<GameScene>();
        egg = controllers->getComponent<KD_GameScene>();
        camera = at<pm::Camera>("Main Camera");
        canvas = at<pm::Canvas>("Canvas");
        shopButton = at<pm::RectTransform>("Canvas/TopBar/ShopButton");
        feverBar = at<pm::Image>("Canvas/Post/FeverBar");
        progressFill = at<pm::Image>("Canvas/Post/ProgressFill");
        heart = at<pm::Image>("Canvas/Post/HeartBeat/HeartIcon");
        coinsFill = at<pm::Image>("Canvas/TopBar/CoinsProgress");
        levelTxt = at<pm::Text>("Canvas/Post/AccountText");
        likesTxt = at<pm::Text>("Canvas/Post/LikesText");
        likedByTxt = at<pm::Text>("Canvas/Post/LikedByText");
        reachTxt = at<pm::Text>("Canvas/Post/ReachText");
        bannerTxt = at<pm::Text>("Canvas/Banner");
        coinsTxt = at<pm::Text>("Canvas/TopBar/CoinsText");
        eggMain = at("World/EggMain");
        eggRenderer = at<pm::SpriteRenderer>("World/EggMain/Egg");
        faceRenderer = at<pm::SpriteRenderer>("World/EggMain/Egg/Face");
        crackMask = at<pm::SpriteMask>("World/EggMain/Egg/CrackOverlay");
        shellRenderer = at<pm::SpriteRenderer>("World/EggMain/CrackedShell");
        sunRays = at("World/EggMain/SunRays");
        tapHint = at("Canvas/Post/TapHint");
        whiteScreen = at("Canvas/Overlay/WhiteScreen");
        minigameRoot = engine.findIncludingInactive("World/MinigameRoot");
        shopPanel = engine.findIncludingInactive("Canvas/Panels/ShopPanel");
        unlockPanel = engine.findIncludingInactive("Canvas/Panels/UnlockPanel");
        unlockScript = unlockPanel ? unlockPanel->getComponent<UnlockPanelScript>() : nullptr;
        welcomeScreen = engine.findIncludingInactive("TutorialCanvas/WelcomeScreen");
    }

    GameData m_data;
    int m_nextFinger = 1;
};

} // namespace eggtest
