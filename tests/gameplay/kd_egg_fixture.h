// A small egg screen built in code for the egg and wallet tests: the egg controller and
// the scene controller with the labels, images, sprites, pools and panels they touch, a
// level table and price table the test picks, and helpers that tap and run time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "minigame/minigame_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/physics2d/circle_collider_2d.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/sprite_renderer.h"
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

namespace eggtest {

// Digit grouping is read once per process; pin it to English before any test formats a number.
inline const bool kEnglishGrouping = (setenv("LC_ALL", "C", 1), true);

// What a test chooses about its egg screen.
struct EggSetup
{
    std::vector<int> requiredLikes{100, 300, 600}; // running totals, one level per egg picture
    std::vector<int> prices{};                     // the unlock price table
    int shopItems = 0;
    std::vector<ShopItemIndexToggler> groups{};
};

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
        pm::Prefs::SetInt(PrefKeys::TutorialDone.text, 1);
    }
    ~EggScreen() override { pm::resetStatics(); }

    // Builds the screen; the first frame (start-up and level set-up) has run when it returns.
    void build(const EggSetup& setup = {})
    {
        engine.buildScene("GameScene", [&](pm::Engine&, pm::Scene&) { fill(setup); });
        engine.step();
    }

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

    // Waits for the unlock panel's offer, presses its button and runs until the egg takes
    // taps again (the panel has handed over to the shop); false when the offer never came.
    bool payAtThePanel()
    {
        runUntil([&] { return unlockScript->canUnlock(); }, 6.0);
        if (!unlockScript->canUnlock()) return false;
        unlockScript->ButtonCallback(0);
        runUntil([&] { return egg->canCrack(); }, 10.0);
        return egg->canCrack();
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

    static pm::SpritePtr makeSprite(std::string name)
    {
        auto s = std::make_shared<pm::Sprite>();
        s->name = std::move(name);
        return s;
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

private:
    pm::RectTransform& uiObject(const char* name, pm::Transform& parent, pm::Vec2 size)
    {
        pm::GameObject& o = engine.createObject(name, &parent);
        auto& rt = o.addComponent<pm::RectTransform>();
        rt.setSizeDelta(size);
        return rt;
    }
    pm::Text* label(const char* name, pm::Transform& parent)
    {
        auto& t = uiObject(name, parent, {400, 60}).gameObject().addComponent<pm::Text>();
        t.setRaycastTarget(false);
        return &t;
    }
    pm::Image* bar(const char* name, pm::Transform& parent)
    {
        auto& i = uiObject(name, parent, {400, 20}).gameObject().addComponent<pm::Image>();
        i.setRaycastTarget(false);
        i.setType(pm::ImageType::Filled);
        return &i;
    }
    pm::GameObject& panel(const char* name, pm::Transform& parent)
    {
        pm::GameObject& o = uiObject(name, parent, {1080, 1920}).gameObject();
        o.setActive(false);
        return o;
    }
    pm::SpriteRenderer* worldSprite(const char* name, pm::Transform* parent)
    {
        return &engine.createObject(name, parent).addComponent<pm::SpriteRenderer>();
    }
    pm::GameObject& fallingTemplate(const char* name, pm::Transform& parent)
    {
        pm::GameObject& o = engine.createObject(name, &parent);
        o.addComponent<pm::CircleCollider2D>().setRadius(0.5f);
        o.getComponent<pm::CircleCollider2D>()->setIsTrigger(true);
        o.addComponent<pm::Rigidbody2D>().setBodyType(pm::RigidbodyType2D::Kinematic);
        return o;
    }

    void fill(const EggSetup& setup)
    {
        pm::GameObject& cameraObj = engine.createObject("Main Camera");
        cameraObj.transform().setPosition({0, 0, -10});
        camera = &cameraObj.addComponent<pm::Camera>();
        camera->setOrthographicSize(9.6f);
        camera->setMain(true);
        engine.createObject("EventSystem").addComponent<pm::EventSystem>();

        pm::GameObject& canvasObj = engine.createObject("Canvas");
        canvasObj.addComponent<pm::RectTransform>();
        canvas = &canvasObj.addComponent<pm::Canvas>();
        canvasObj.addComponent<pm::GraphicRaycaster>();
        pm::Transform& ui = canvasObj.transform();
        shopButton = &uiObject("ShopButton", ui, {120, 120});
        shopButton->setAnchoredPosition({400, 860});
        shopButton->gameObject().addComponent<pm::Image>();

        levelTxt = label("AccountText", ui);
        likesTxt = label("LikesText", ui);
        likedByTxt = label("LikedByText", ui);
        reachTxt = label("ReachText", ui);
        bannerTxt = label("Banner", ui);
        coinsTxt = label("CoinsText", ui);
        feverBar = bar("FeverBar", ui);
        progressFill = bar("ProgressFill", ui);
        coinsFill = bar("CoinsProgress", ui);
        heart = bar("HeartIcon", ui);
        tapHint = &uiObject("TapHint", ui, {100, 100}).gameObject();
        whiteScreen = &panel("WhiteScreen", ui);
        shopPanel = &panel("ShopPanel", ui);
        unlockPanel = &panel("UnlockPanel", ui);
        pm::GameObject& welcome = panel("WelcomeScreen", ui);

        pm::GameObject& world = engine.createObject("World");
        eggMain = &engine.createObject("EggMain", &world.transform());
        sunRays = &worldSprite("SunRays", &eggMain->transform())->gameObject();
        sunRays->setActive(false);
        eggRenderer = worldSprite("Egg", &eggMain->transform());
        faceRenderer = worldSprite("Face", &eggRenderer->transform());
        crackMask =
            &engine.createObject("CrackOverlay", &eggRenderer->transform()).addComponent<pm::SpriteMask>();
        shellRenderer = worldSprite("CrackedShell", &eggMain->transform());
        shellRenderer->gameObject().setActive(false);
        minigameRoot = &engine.createObject("MinigameRoot", &world.transform());
        auto& minigame = minigameRoot->addComponent<MinigameController>();
        minigameRoot->setActive(false);

        pm::GameObject& templates = engine.createObject("PoolTemplates");
        pm::GameObject& likeCoin = fallingTemplate("fallingCoinLikes", templates.transform());
        pm::GameObject& heartBurst = engine.createObject("HeartLikeGetPar", &templates.transform());

        pm::GameObject& host = engine.createObject("GameScene");
        egg = &host.addComponent<KD_GameScene>();
        scene = &host.addComponent<GameScene>();
        scene->m_listGamesceneInstance.emplace_back(egg);
        scene->m_fallingCoinLikesObj = likeCoin;
        scene->m_HeartLikeGetPar = heartBurst;
        scene->m_LevelTxt = levelTxt;
        scene->m_LikesTxt = likesTxt;
        scene->m_newItemUnlockBonusObj = bannerTxt;
        scene->m_WelcomeScreenObj = welcome.addComponent<WelcomeScreenObj>();
        scene->m_shopPanel = shopPanel->addComponent<ShopPanelScript>();
        unlockScript = &unlockPanel->addComponent<UnlockPanelScript>();
        scene->m_unlockPanel = *unlockScript;
        unlockScript->m_unlockBtn =
            uiObject("UnlockButton", unlockPanel->transform(), {200, 80}).gameObject();
        scene->links.startUnlockSequence = [this] { unlockScript->startUnlockSequence(); };
        scene->m_MinigameController = minigame;
        scene->m_coinsText = coinsTxt;
        scene->m_coinsPercentageImage = coinsFill;
        scene->m_shopUnlockTuning = setup.prices;
        scene->m_shopItems.resize(static_cast<size_t>(setup.shopItems));
        scene->m_AffectedToggledItems = setup.groups;

        egg->m_tutorialObject = tapHint;
        egg->m_whiteScreen = whiteScreen;
        egg->m_HeartImage = heart;
        egg->m_feverBar = feverBar;
        egg->m_HeartLikeSprites = {makeSprite("heart_empty"), makeSprite("heart_filled")};
        egg->m_LikesPercentageFill = progressFill;
        egg->m_LikesTxt = likedByTxt;
        egg->m_reachToTxt = reachTxt;
        egg->m_EggSpriteRenderer = eggRenderer;
        egg->m_faceSpriteRenderer = faceRenderer;
        egg->m_EggCrackSpriteRenderer = shellRenderer;
        egg->m_EggPartialCrackSprite = crackMask;
        egg->m_sunRayEffect = sunRays->transform();
        egg->m_eggTransform = eggRenderer->transform();
        egg->m_eggMainParentTransform = eggMain->transform();
        egg->m_insideEggSprite = makeSprite("egg_inside");
        egg->m_faceSprites = {makeSprite("face_normal"), makeSprite("face_cracked")};
        for (int i = 0; i < 4; ++i)
            egg->m_crackedPartialEggSprites.push_back(makeSprite("crack" + std::to_string(i)));
        for (size_t i = 0; i < setup.requiredLikes.size(); ++i)
        {
            egg->m_Levels.push_back({setup.requiredLikes[i], std::to_string((i + 1) * 10)});
            egg->m_EggSprites.push_back(makeSprite("egg" + std::to_string(i + 1)));
        }
    }

    int m_nextFinger = 1;
};

} // namespace eggtest
