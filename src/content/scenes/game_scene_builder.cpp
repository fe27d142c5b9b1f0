// Builds "GameScene". Objects carry stable, readable names: they are the paths the
// driver and the tests use. Positions are canvas units of the 1080×1920 reference
// screen; the world camera shows 100 canvas units per world unit, centred on the screen.
#include "content/scenes/game_scene_builder.h"

#include "content/data/game_data.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "minigame/falling_coin_like_obj.h"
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
    return {(canvas.x - kReference.x / 2) / kUnitsPerWorldUnit,
            (canvas.y - kReference.y / 2) / kUnitsPerWorldUnit, 0};
}

pm::SpritePtr sprite(const std::string& path)
{
    return path.empty() ? nullptr : pm::resources().loadSprite(path);
}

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

pm::GameObject& pickupBurst(pm::Engine& e, pm::Transform& parent, const std::string& name,
                            const std::string& path)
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
    camera.setBackgroundColor(Palette::kBackground); // also the bars beside a letterboxed screen
    camera.setMain(true);
    e.setLetterbox(kReference); // a window of another shape shows the whole portrait screen

    pm::GameObject& world = e.createObject("World");
    pm::GameObject& eggMain = e.createObject("EggMain", &world.transform());
    eggMain.transform().setLocalPosition(worldAt({540, kReference.y - 790}));
    pm::SpriteRenderer& sunRays =
        worldSprite(e, "SunRays", &eggMain.transform(), {0, 0, 0}, "Sprites/sun_rays", 5);
    sunRays.gameObject().setActive(false);
    const auto& levels = data.levels;
    pm::SpriteRenderer& egg = worldSprite(e, "Egg", &eggMain.transform(), {0, 0, 0},
                                          levels.m_EggSprites.empty() ? "" : levels.m_EggSprites[0], 10);
    pm::GameObject& crackObj = e.createObject("CrackOverlay", &egg.transform());
    auto& crackMask = crackObj.addComponent<pm::SpriteMask>();
    crackMask.setFrontSortingOrder(11);
    pm::SpriteRenderer& face = worldSprite(e, "Face", &egg.transform(), {0, 0, 0},
                                           levels.m_faceSprites.empty() ? "" : levels.m_faceSprites[0], 12);
    pm::SpriteRenderer& shell = worldSprite(e, "CrackedShell", &eggMain.transform(), {0, 0, 0}, "", 9);
    shell.gameObject().setActive(false);

    pm::ParticleSystem& heartsBack =
        burstEmitter(e, "HeartsBkgParticle", &eggMain.transform(), {0, 0, 0}, "Sprites/heart_particle", 4);
    heartsBack.main().startLifetime = pm::MinMax(1.2f, 1.8f);
    heartsBack.main().startSpeed = pm::MinMax(1.5f, 3.0f);
    heartsBack.main().startSize = pm::MinMax(0.3f, 0.6f);
    heartsBack.shape().shapeType = pm::ParticleShapeType::Circle;
    heartsBack.shape().radius = 2.0f;
    heartsBack.colorOverLifetime().enabled = true;
    pm::ParticleSystem& debris =
        burstEmitter(e, "EggDebrisParticle", &eggMain.transform(), {0, -0.5f, 0}, "Sprites/debris_1", 20);
    debris.main().startLifetime = pm::MinMax(0.6f, 1.0f);
    debris.main().startSpeed = pm::MinMax(3.0f, 6.0f);
    debris.main().startSize = pm::MinMax(0.25f, 0.45f);
    debris.main().gravityModifier = 1.2f;
    debris.shape().shapeType = pm::ParticleShapeType::Cone;
    debris.shape().angle = 60;
    debris.shape().radius = 1.2f;
    pm::ParticleSystem& hearts =
        burstEmitter(e, "HeartsParticle", &eggMain.transform(), {0, 1.5f, 0}, "Sprites/heart_particle", 21);
    hearts.main().startLifetime = pm::MinMax(0.8f, 1.2f);
    hearts.main().startSpeed = pm::MinMax(3.0f, 5.0f);
    hearts.main().startSize = pm::MinMax(0.35f, 0.55f);
    hearts.shape().shapeType = pm::ParticleShapeType::Cone;
    hearts.shape().angle = 35;
    hearts.shape().radius = 0.8f;
    hearts.colorOverLifetime().enabled = true;

    pm::GameObject& minigame = e.createObject("MinigameRoot", &world.transform());
    auto& minigameController = minigame.addComponent<MinigameController>();
    minigame.setActive(false);

    pm::GameObject& templates = e.createObject("PoolTemplates");
    pm::GameObject& fallingCoin = fallingTemplate(e, templates.transform(), "FallingCoin", "Sprites/coin");
    pm::GameObject& fallingLikes =
        fallingTemplate(e, templates.transform(), "fallingCoinLikes", "Sprites/like_coin");
    fallingLikes.addComponent<FallingCoinLikeObj>();
    pm::GameObject& coinBurst = pickupBurst(e, templates.transform(), "FallingCoinGetPar", "Sprites/coin");
    pm::GameObject& heartBurst =
        pickupBurst(e, templates.transform(), "HeartLikeGetPar", "Sprites/heart_particle");

    // [SECTION] the post card, behind the world
    pm::Canvas& back = makeCanvas(e, "BackCanvas", -10);
    pm::Transform& backRoot = back.transform();
    uiFill(e, "Background", backRoot).gameObject().addComponent<pm::Image>().setColor(Palette::kBackground);
    uiImage(e, "Card", backRoot, {540, kReference.y - 860}, {1000, 1300}, "Sprites/card");

    // [SECTION] the main canvas: post texts, controls, banner
    pm::Canvas& main = makeCanvas(e, "Canvas", 0);
    auto& mainRaycaster = main.gameObject().addComponent<pm::GraphicRaycaster>();
    pm::Transform& root = main.transform();

    // Positions from the style guide's layout table, which measures y from the top.
    auto down = [](float x, float yFromTop) { return Vec2{x, kReference.y - yFromTop}; };

    pm::RectTransform& post = uiFill(e, "Post", root);
    uiImage(e, "Avatar", post, down(150, 320), {120, 120}, "Sprites/avatar");
    pm::Text& levelTxt = uiLabel(e, "AccountText", post, down(228 + 330, 320), {660, 110}, 40, Palette::kInk,
                                 pm::TextAnchor::MiddleLeft, true);
    pm::Image& heart = uiImage(e, "HeartIcon", post, down(140, 1254), {96, 96}, "Sprites/heart_empty");
    pm::Text& likesTxt = uiLabel(e, "LikesText", post, down(204 + 300, 1254), {600, 96}, 64, Palette::kInk,
                                 pm::TextAnchor::MiddleLeft, true);
    pm::Text& likedBy = uiLabel(e, "LikedByText", post, down(96 + 450, 1330), {900, 60}, 36, Palette::kInk,
                                pm::TextAnchor::MiddleLeft);
    uiImage(e, "ProgressTrack", post, down(540, 1406), {800, 28}, "Sprites/progress_bg");
    pm::Image& progress =
        uiImage(e, "ProgressFill", post, down(540, 1406), {800, 28}, "Sprites/progress_fill");
    progress.setType(pm::ImageType::Filled);
    progress.setFillMethod(pm::FillMethod::Horizontal);
    progress.setFillAmount(0);
    uiImage(e, "GoalFlag", post, down(950, 1392), {40, 60}, "Sprites/goal_line");
    pm::Text& reachTxt = uiLabel(e, "ReachText", post, down(540, 1446), {800, 44}, 30, Palette::kSoftInk,
                                 pm::TextAnchor::MiddleCenter, true);
    uiImage(e, "FeverTrack", post, down(540, 1525), {800, 24}, "Sprites/coin_progress_bg");
    pm::Image& fever = uiImage(e, "FeverBar", post, down(540, 1525), {800, 24}, "Sprites/coin_progress");
    fever.setType(pm::ImageType::Filled);
    fever.setFillMethod(pm::FillMethod::Horizontal);
    fever.setFillAmount(0);
    uiLabel(e, "FeverCaption", post, down(540, 1562), {800, 36}, 24, Palette::kSoftInk,
            pm::TextAnchor::MiddleCenter, true)
        .setText("TAP FAST FOR BONUS TIME");
    pm::Image& tapHint = uiImage(e, "TapHint", post, down(720, 1010), {160, 160}, "Sprites/tap_hint");

    pm::RectTransform& topBar = uiRect(e, "TopBar", root, down(540, 80), {1080, 160});
    topBar.gameObject().addComponent<pm::Image>().setSprite(sprite("Sprites/topbar"));
    topBar.gameObject().getComponent<pm::Image>()->setRaycastTarget(false);
    // Children of the top bar sit in its own 1080×160 box, measured from its lower-left corner.
    auto bar = [](float x, float yFromTop) { return Vec2{x, 160 - yFromTop}; };
    uiImage(e, "CoinIcon", topBar, bar(92, 58), {72, 72}, "Sprites/coin");
    pm::Text& coinsTxt = uiLabel(e, "CoinsText", topBar, bar(148 + 160, 52), {320, 60}, 40, Palette::kInk,
                                 pm::TextAnchor::MiddleLeft, true);
    uiImage(e, "CoinsProgressTrack", topBar, bar(348, 106), {400, 24}, "Sprites/coin_progress_bg");
    pm::Image& coinsFill =
        uiImage(e, "CoinsProgress", topBar, bar(348, 106), {400, 24}, "Sprites/coin_progress");
    coinsFill.setType(pm::ImageType::Filled);
    coinsFill.setFillMethod(pm::FillMethod::Horizontal);
    pm::Button& arcadeButton =
        uiButton(e, "ArcadeButton", topBar, bar(836, 70), {120, 120}, "Sprites/button_arcade");
    pm::Button& shopButton =
        uiButton(e, "ShopButton", topBar, bar(970, 70), {120, 120}, "Sprites/button_shop");

    pm::Button& watchVideo =
        uiButton(e, "WatchVideoButton", root, down(540, 1640), {300, 120}, "Sprites/button_watch_video");

    // The banner: its ribbon and its text on one object, so showing the text shows both.
    // Over the top of the picture, clear of the account line.
    pm::RectTransform& bannerRect = uiRect(e, "Banner", root, down(540, 560), {900, 180});
    auto& ribbon = bannerRect.gameObject().addComponent<pm::Image>();
    ribbon.setSprite(sprite("Sprites/banner"));
    ribbon.setRaycastTarget(false);
    auto& banner = bannerRect.gameObject().addComponent<pm::Text>();
    banner.setFontSize(64);
    banner.setFontStyle(pm::FontStyle::Bold);
    banner.setColor(Palette::kWhite);
    banner.setAlignment(pm::TextAnchor::MiddleCenter);
    banner.setRaycastTarget(false);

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
    whiteScreen.setRaycastTarget(true); // the flash holds every touch while it shows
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
    scene.m_AffectedToggledItems = data.shop.m_AffectedToggledItems;
    for (ShopItemStruct& item : scene.m_shopItems)
        item.m_unlockedSprite = sprite(item.m_unlockedSpritePath);
    scene.links.setHeaderText = [ref = pm::Ref<CustomHeaderObj>(headerObj)](const std::string& text) {
        if (CustomHeaderObj* h = ref.get()) h->ChangeHeaderText(text);
    };

    shopButton.onClick().addListener(&scene, &GameScene::GameButtonCallback, 0);
    arcadeButton.onClick().addListener(&scene, &GameScene::GameButtonCallback, 1);

    // [SECTION] the egg controller's designer data
    kd.m_HeartsParticle = hearts;
    kd.m_EggDebrisParticle = debris;
    kd.m_HeartsBkgParticle = heartsBack;
    kd.m_tutorialObject = tapHint.gameObject();
    kd.m_whiteScreen = whiteScreen.gameObject();
    kd.m_HeartImage = heart;
    kd.m_feverBar = fever;
    for (const std::string& path : levels.m_HeartLikeSprites)
        kd.m_HeartLikeSprites.push_back(sprite(path));
    kd.m_heartRectTransform = dynamic_cast<pm::RectTransform*>(&heart.transform());
    kd.m_LikesPercentageFill = progress;
    kd.m_LikesTxt = likedBy;
    kd.m_reachToTxt = reachTxt;
    kd.m_EggSpriteRenderer = egg;
    kd.m_faceSpriteRenderer = face;
    kd.m_EggCrackSpriteRenderer = shell;
    kd.m_EggPartialCrackSprite = crackMask;
    kd.m_sunRayEffect = sunRays.transform();
    kd.m_eggTransform = egg.transform();
    kd.m_eggMainParentTransform = eggMain.transform();
    kd.m_insideEggSprite = sprite(levels.m_insideEggSprite);
    kd.m_Levels = levels.m_Levels;
    for (const std::string& path : levels.m_crackedPartialEggSprites)
        kd.m_crackedPartialEggSprites.push_back(sprite(path));
    for (const std::string& path : levels.m_EggSprites)
        kd.m_EggSprites.push_back(sprite(path));
    for (const std::string& path : levels.m_faceSprites)
        kd.m_faceSprites.push_back(sprite(path));
}

} // namespace content
