// Builds "GameScene". Objects carry stable, readable names: they are the paths the
// driver and the tests use. Positions are canvas units of the 1080×1920 reference
// screen; the world camera shows 100 canvas units per world unit, centred on the screen.
#include "content/scenes/game_scene_builder.h"

#include "content/data/game_data.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "minigame/minigame_controller.h"
#include "platform/physics2d/circle_collider_2d.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/particle_system_renderer.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/shadow.h"
#include "shop/shop_panel_script.h"
#include "shop/unlock_panel_script.h"
#include "ui/custom_header_obj.h"
#include "ui/welcome_screen_obj.h"

namespace content {

namespace {

using pm::Vec2;
using pm::Vec3;

constexpr float kUnitsPerWorldUnit = 100.0f;
constexpr Vec2 kReference{1080, 1920};

// The world point under a canvas point of the reference screen.
Vec3 worldAt(Vec2 canvas)
{
    return {(canvas.x - kReference.x / 2) / kUnitsPerWorldUnit, (canvas.y - kReference.y / 2) / kUnitsPerWorldUnit, 0};
}

pm::SpritePtr sprite(const std::string& path) { return path.empty() ? nullptr : pm::resources().loadSprite(path); }

pm::Canvas& makeCanvas(pm::Engine& e, const std::string& name, int sortingOrder)
{
    pm::GameObject& o = e.createObject(name);
    o.addComponent<pm::RectTransform>();
    auto& canvas = o.addComponent<pm::Canvas>();
    canvas.setReferenceResolution(kReference);
    canvas.setSortingOrder(sortingOrder);
    return canvas;
}

pm::SpriteRenderer& worldSprite(pm::Engine& e, const std::string& name, pm::Transform* parent, Vec3 local,
                                const std::string& path, int order)
{
    pm::GameObject& o = e.createObject(name, parent);
    o.transform().setLocalPosition(local);
    auto& r = o.addComponent<pm::SpriteRenderer>();
    r.setSprite(sprite(path));
    r.setSortingOrder(order);
    return r;
}

// An emitter that only emits when the game asks (emit(n)), never by itself.
pm::ParticleSystem& burstEmitter(pm::Engine& e, const std::string& name, pm::Transform* parent, Vec3 local,
                                 const std::string& particleSprite, int order)
{
    pm::GameObject& o = e.createObject(name, parent);
    o.transform().setLocalPosition(local);
    auto& ps = o.addComponent<pm::ParticleSystem>();
    ps.main().loop = false;
    ps.main().playOnAwake = false;
    ps.main().maxParticles = 200;
    ps.main().simulationSpace = pm::ParticleSimulationSpace::World;
    ps.emission().rateOverTime = 0;
    auto& r = o.addComponent<pm::ParticleSystemRenderer>();
    r.setSprite(sprite(particleSprite));
    r.setSortingOrder(order);
    return ps;
}

// A falling object of the pools: a sprite the game moves itself, and a trigger to tap.
pm::GameObject& fallingTemplate(pm::Engine& e, pm::Transform& parent, const std::string& name,
                                const std::string& path)
{
    pm::SpriteRenderer& r = worldSprite(e, name, &parent, {0, 0, 0}, path, 40);
    pm::GameObject& o = r.gameObject();
    auto& collider = o.addComponent<pm::CircleCollider2D>();
    collider.setRadius(0.5f);
    collider.setIsTrigger(true);
    o.addComponent<pm::Rigidbody2D>().setBodyType(pm::RigidbodyType2D::Kinematic);
    return o;
}

pm::GameObject& pickupBurst(pm::Engine& e, pm::Transform& parent, const std::string& name, const std::string& path)
{
    pm::ParticleSystem& ps = burstEmitter(e, name, &parent, {0, 0, 0}, path, 45);
    ps.main().playOnAwake = true;
    ps.main().duration = 0.6f;
    ps.main().startLifetime = pm::MinMax(0.4f, 0.7f);
    ps.main().startSpeed = pm::MinMax(2.0f, 4.0f);
    ps.main().startSize = pm::MinMax(0.25f, 0.4f);
    ps.shape().shapeType = pm::ParticleShapeType::Circle;
    ps.shape().radius = 0.2f;
    ps.emission().bursts.push_back({0.0f, 12, 1, 0.01f});
    return ps.gameObject();
}

// A full-screen panel that stays hidden until something opens it.
pm::GameObject& hiddenPanel(pm::Engine& e, pm::Transform& parent, const std::string& name)
{
    pm::RectTransform& rt = uiFill(e, name, parent);
    auto& dim = rt.gameObject().addComponent<pm::Image>();
    dim.setColor(Palette::kInk.withAlpha(0.55f));
    dim.setRaycastTarget(true); // an open panel takes the touches meant for what lies under it
    rt.gameObject().setActive(false);
    return rt.gameObject();
}

} // namespace

void buildGameScene(pm::Engine& e, const GameData& data)
{
    // [SECTION] world: camera, egg, effects
    pm::GameObject& cameraObj = e.createObject("Main Camera");
    cameraObj.transform().setPosition({0, 0, -10});
    auto& camera = cameraObj.addComponent<pm::Camera>();
    camera.setOrthographicSize(kReference.y / 2 / kUnitsPerWorldUnit);
    camera.setMain(true);

    pm::GameObject& world = e.createObject("World");
    pm::GameObject& eggMain = e.createObject("EggMain", &world.transform());
    eggMain.transform().setLocalPosition(worldAt({540, 1150}));
    pm::SpriteRenderer& sunRays = worldSprite(e, "SunRays", &eggMain.transform(), {0, 0, 0}, "Sprites/sun_rays", 5);
    sunRays.gameObject().setActive(false);
    const auto& levels = data.levels;
    pm::SpriteRenderer& egg =
        worldSprite(e, "Egg", &eggMain.transform(), {0, 0, 0}, levels.m_EggSprites.empty() ? "" : levels.m_EggSprites[0], 10);
    pm::GameObject& crackObj = e.createObject("CrackOverlay", &egg.transform());
    auto& crackMask = crackObj.addComponent<pm::SpriteMask>();
    (void)crackMask;
    pm::SpriteRenderer& face = worldSprite(e, "Face", &egg.transform(), {0, 0, 0},
                                           levels.m_faceSprites.empty() ? "" : levels.m_faceSprites[0], 12);
    (void)face;
    pm::SpriteRenderer& shell = worldSprite(e, "CrackedShell", &eggMain.transform(), {0, 0, 0}, levels.m_insideEggSprite, 9);
    shell.gameObject().setActive(false);

    burstEmitter(e, "HeartsBkgParticle", &eggMain.transform(), {0, 0, 0}, "Sprites/heart_particle", 4);
    burstEmitter(e, "EggDebrisParticle", &eggMain.transform(), {0, -1.5f, 0}, "Sprites/debris_1", 20);
    burstEmitter(e, "HeartsParticle", &eggMain.transform(), {0, 1.0f, 0}, "Sprites/heart_particle", 21);

    pm::GameObject& minigame = e.createObject("MinigameRoot", &world.transform());
    auto& minigameController = minigame.addComponent<MinigameController>();
    minigame.setActive(false);

    pm::GameObject& templates = e.createObject("PoolTemplates");
    pm::GameObject& fallingCoin = fallingTemplate(e, templates.transform(), "FallingCoin", "Sprites/coin");
    pm::GameObject& fallingLikes = fallingTemplate(e, templates.transform(), "fallingCoinLikes", "Sprites/like_coin");
    pm::GameObject& coinBurst = pickupBurst(e, templates.transform(), "FallingCoinGetPar", "Sprites/coin");
    pm::GameObject& heartBurst = pickupBurst(e, templates.transform(), "HeartLikeGetPar", "Sprites/heart_particle");

    // [SECTION] the post card, behind the world
    pm::Canvas& back = makeCanvas(e, "BackCanvas", -10);
    pm::Transform& backRoot = back.transform();
    uiFill(e, "Background", backRoot).gameObject().addComponent<pm::Image>().setColor(Palette::kBackground);
    uiImage(e, "Card", backRoot, {540, 1000}, {1000, 1380}, "Sprites/card");

    // [SECTION] the main canvas: post texts, controls, banner
    pm::Canvas& main = makeCanvas(e, "Canvas", 0);
    auto& mainRaycaster = main.gameObject().addComponent<pm::GraphicRaycaster>();
    pm::Transform& root = main.transform();

    pm::RectTransform& post = uiFill(e, "Post", root);
    uiImage(e, "Avatar", post, {120, 1610}, {110, 110}, "Sprites/avatar");
    pm::Text& levelTxt = uiLabel(e, "AccountText", post, {470, 1610}, {600, 110}, 38, Palette::kInk,
                                 pm::TextAnchor::MiddleLeft, true);
    pm::Image& heart = uiImage(e, "HeartIcon", post, {110, 690}, {96, 96}, "Sprites/heart_empty");
    pm::Text& likesTxt =
        uiLabel(e, "LikesText", post, {440, 690}, {560, 96}, 64, Palette::kInk, pm::TextAnchor::MiddleLeft, true);
    pm::Text& likedBy =
        uiLabel(e, "LikedByText", post, {540, 610}, {920, 60}, 32, Palette::kInk, pm::TextAnchor::MiddleLeft);
    uiImage(e, "ProgressTrack", post, {540, 530}, {860, 28}, "Sprites/progress_bg");
    pm::Image& progress = uiImage(e, "ProgressFill", post, {540, 530}, {860, 28}, "Sprites/progress_fill");
    progress.setType(pm::ImageType::Filled);
    progress.setFillMethod(pm::FillMethod::Horizontal);
    progress.setFillAmount(0);
    uiImage(e, "GoalFlag", post, {990, 560}, {40, 60}, "Sprites/goal_line");
    pm::Text& reachTxt = uiLabel(e, "ReachText", post, {540, 470}, {900, 50}, 30, Palette::kSoftInk);
    uiImage(e, "FeverTrack", post, {540, 380}, {860, 36}, "Sprites/progress_bg");
    pm::Image& fever = uiImage(e, "FeverBar", post, {540, 380}, {860, 36}, "Sprites/coin_progress");
    fever.setType(pm::ImageType::Filled);
    fever.setFillMethod(pm::FillMethod::Horizontal);
    fever.setFillAmount(0);
    pm::Image& tapHint = uiImage(e, "TapHint", post, {720, 960}, {160, 160}, "Sprites/tap_hint");

    pm::RectTransform& topBar = uiRect(e, "TopBar", root, {540, 1840}, {1080, 160});
    topBar.gameObject().addComponent<pm::Image>().setSprite(sprite("Sprites/topbar"));
    topBar.gameObject().getComponent<pm::Image>()->setRaycastTarget(false);
    uiImage(e, "CoinIcon", topBar, {70, 80}, {80, 80}, "Sprites/coin");
    pm::Text& coinsTxt =
        uiLabel(e, "CoinsText", topBar, {250, 95}, {300, 60}, 40, Palette::kInk, pm::TextAnchor::MiddleLeft, true);
    uiImage(e, "CoinsProgressTrack", topBar, {250, 45}, {300, 18}, "Sprites/coin_progress_bg");
    pm::Image& coinsFill = uiImage(e, "CoinsProgress", topBar, {250, 45}, {300, 18}, "Sprites/coin_progress");
    coinsFill.setType(pm::ImageType::Filled);
    coinsFill.setFillMethod(pm::FillMethod::Horizontal);
    pm::Button& shopButton = uiButton(e, "ShopButton", topBar, {850, 80}, {120, 120}, "Sprites/button_shop");
    pm::Button& arcadeButton = uiButton(e, "ArcadeButton", topBar, {990, 80}, {120, 120}, "Sprites/button_arcade");

    pm::Button& watchVideo =
        uiButton(e, "WatchVideoButton", root, {540, 190}, {300, 120}, "Sprites/button_watch_video");

    pm::Text& banner = uiLabel(e, "Banner", root, {540, 1350}, {1000, 160}, 72, Palette::kHeart,
                               pm::TextAnchor::MiddleCenter, true);
    auto& bannerShadow = banner.gameObject().addComponent<pm::Shadow>();
    bannerShadow.setEffectColor(Palette::kWhite);
    bannerShadow.setEffectDistance({4, -4});

    pm::RectTransform& header = uiRect(e, "Header", root, {540, 1840}, {1080, 160});
    header.gameObject().addComponent<pm::Image>().setColor(Palette::kCard);
    auto& headerObj = header.gameObject().addComponent<CustomHeaderObj>();
    headerObj.m_headerText = &uiLabel(e, "HeaderText", header, {540, 80}, {900, 100}, 48, Palette::kInk,
                                      pm::TextAnchor::MiddleCenter, true);

    pm::GameObject& shopPanel = hiddenPanel(e, root, "ShopPanel");
    auto& shopScript = shopPanel.addComponent<ShopPanelScript>();
    pm::GameObject& unlockPanel = hiddenPanel(e, root, "UnlockPanel");
    auto& unlockScript = unlockPanel.addComponent<UnlockPanelScript>();

    pm::Image& whiteScreen = uiImage(e, "WhiteScreen", root, {540, 960}, kReference, "");
    whiteScreen.gameObject().setActive(false);

    // [SECTION] the tutorial's canvas, over everything
    pm::Canvas& tutorialCanvas = makeCanvas(e, "TutorialCanvas", 20);
    auto& tutorialRaycaster = tutorialCanvas.gameObject().addComponent<pm::GraphicRaycaster>();
    tutorialRaycaster.setEnabled(false); // on only while the tutorial runs
    pm::RectTransform& welcome = uiFill(e, "WelcomeScreen", tutorialCanvas.transform());
    auto& welcomeObj = welcome.gameObject().addComponent<WelcomeScreenObj>();
    welcome.gameObject().setActive(false);

    e.createObject("EventSystem").addComponent<pm::EventSystem>();

    // [SECTION] the controllers
    pm::GameObject& controllers = e.createObject("GameScene");
    auto& kd = controllers.addComponent<KD_GameScene>();
    auto& scene = controllers.addComponent<GameScene>();
    scene.m_listGamesceneInstance.emplace_back(kd);
    scene.m_objectWatchVideo = watchVideo.gameObject();
    scene.m_fallingCoinObj = fallingCoin;
    scene.m_fallingCoinLikesObj = fallingLikes;
    scene.m_fallingCoinGetPar = coinBurst;
    scene.m_HeartLikeGetPar = heartBurst;
    scene.m_LevelTxt = levelTxt;
    scene.m_LikesTxt = likesTxt;
    scene.m_CustomHeader = headerObj;
    scene.m_newItemUnlockBonusObj = banner;
    scene.m_WelcomeScreenObj = welcomeObj;
    scene.m_shopPanel = shopScript;
    scene.m_unlockPanel = unlockScript;
    scene.m_MinigameController = minigameController;
    scene.m_MainGraphicRaycaster = mainRaycaster;
    scene.m_TopBarGraphicRaycaster = tutorialRaycaster;
    scene.m_ScoreTextParentRect = &topBar;
    scene.m_Shaders = {pm::Shader{"Diffuse"}, pm::Shader{"Transparent"}};
    scene.m_coinsText = coinsTxt;
    scene.m_coinsPercentageImage = coinsFill;
    scene.m_shopUnlockTuning = data.shop.m_shopUnlockTuning;
    scene.m_shopItems = data.shop.m_shopItems;
    for (ShopItemStruct& item : scene.m_shopItems) item.m_unlockedSprite = sprite(item.m_unlockedSpritePath);
    scene.links.setHeaderText = [ref = pm::Ref<CustomHeaderObj>(headerObj)](const std::string& text) {
        if (CustomHeaderObj* h = ref.get()) h->ChangeHeaderText(text);
    };

    shopButton.onClick().addListener(&scene, &GameScene::GameButtonCallback, 0);
    arcadeButton.onClick().addListener(&scene, &GameScene::GameButtonCallback, 1);

    (void)heart;
    (void)likedBy;
    (void)reachTxt;
    (void)tapHint;
    (void)crackMask;
}

} // namespace content
