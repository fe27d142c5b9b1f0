// The egg post: in the world, the card's picture area (which cuts all it holds to itself) with
// its slow twinkles, the hatching's flash and confetti, and the egg that slides in it with its
// shadow, breath, blinking face, crack overlay, sun rays and charge glow; the like effects over
// it; the like-coin's pool templates; the card behind; the texts, bars, top bar buttons, reward
// button and banner on the main canvas, with the tap hint that returns when the screen rests.
#include "content/data/game_data.h"
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "minigame/falling_coin_like_obj.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/world_clip_rect.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_top_pin.h"
#include "ui/auto_rotate.h"
#include "ui/avatar_follower.h"
#include "ui/blinker.h"
#include "ui/flash_follower.h"
#include "ui/idle_hint.h"
#include "ui/press_bounce.h"
#include "ui/rect_tween_up_down.h"
#include "ui/scale_ease_in_out.h"
#include "ui/z_heartbeat_anim.h"

namespace content {

namespace {

using pm::Vec2;

// The colours the post's texts are written in, drawn in the secondary ink so they read on the card.
constexpr pm::Color kLevelMarkup{0xc1 / 255.0f, 0xc2 / 255.0f, 0xc1 / 255.0f};
constexpr pm::Color kLikedByMarkup{0xab / 255.0f, 0xb6 / 255.0f, 0xc7 / 255.0f};

// A gentle up-and-down of a UI element about where it was placed.
void bob(pm::Component& element, float amplitude, float magnitude)
{
    auto& b = element.gameObject().addComponent<RectTweenUpDown>();
    b.m_RectTransform = dynamic_cast<pm::RectTransform*>(&element.transform());
    b.m_amplitude = amplitude;
    b.m_magnitude = magnitude;
}

struct EggWorld
{
    pm::SpriteRenderer* sunRays;
    pm::SpriteRenderer* egg;
    pm::SpriteMask* crackMask;
    pm::SpriteRenderer* face;
    pm::SpriteRenderer* shell;
    pm::ParticleSystem* heartsBack;
    pm::ParticleSystem* debris;
    pm::ParticleSystem* hearts;
    pm::Transform* eggMain;
    pm::SpriteRenderer* flash;
    pm::SpriteRenderer* chargeGlow;
    std::vector<pm::ParticleSystem*> confetti;
};

// The card's picture area on the reference screen (canvas units, y down from the top).
constexpr float kPictureLeft = 84, kPictureTop = 410, kPictureRight = 996, kPictureBottom = 1180;
constexpr float kEggFromTop = 790;       // the egg's centre
constexpr float kEggFloorFromTop = 1112; // where its shadow lies
constexpr float kEggHalfHeight = 2.96f;  // world units from the egg's centre to its bottom

// The background's slow twinkle: sparkles in the picture's corners, clear of the egg.
void buildBackTwinkles(pm::Engine& e, pm::Transform& picture)
{
    struct Place
    {
        float x, yFromTop, rest;
    };
    const Place places[] = {{170, 470, 2.1f}, {930, 500, 3.0f},  {140, 860, 2.6f},
                            {950, 760, 1.7f}, {190, 1120, 3.4f}, {900, 1110, 2.3f}};
    int i = 0;
    for (const Place& p : places)
    {
        auto& beat = worldSprite(e, "BackTwinkle" + std::to_string(++i), &picture,
                                 worldAt(down(p.x, p.yFromTop)), "Sprites/twinkle", 3)
                         .gameObject()
                         .addComponent<ZHeartbeatAnim>();
        beat.defaultScale = 0.22f;
        beat.scaleUp = 0.55f;
        beat.timeScale = 0.9f;
        beat.timeHeartbeat = p.rest;
    }
}

// The hatching's confetti: four tints of one piece, thrown up from behind the chick.
std::vector<pm::ParticleSystem*> buildConfetti(pm::Engine& e, pm::Transform& picture, pm::Vec3 at)
{
    const pm::Color tints[] = {
        {1.0f, 0.36f, 0.48f}, {0.99f, 0.76f, 0.2f}, {0.36f, 0.72f, 1.0f}, {0.4f, 0.85f, 0.6f}};
    std::vector<pm::ParticleSystem*> out;
    int i = 0;
    for (const pm::Color& tint : tints)
    {
        pm::ParticleSystem& p =
            burstEmitter(e, "Confetti" + std::to_string(++i), &picture, at, "Sprites/confetti", 30);
        p.main().duration = 3.0f;
        p.main().startLifetime = pm::MinMax(2.0f, 3.0f);
        p.main().startSpeed = pm::MinMax(5.0f, 9.5f);
        p.main().startSize = pm::MinMax(0.16f, 0.3f);
        p.main().startColor = tint;
        p.main().gravityModifier = 0.9f;
        p.emission().rateOverTime = 7;
        p.emission().bursts = {pm::ParticleBurst{0.0f, 16, 1, 0.01f}};
        p.shape().shapeType = pm::ParticleShapeType::Cone;
        p.shape().angle = 42;
        p.shape().radius = 0.6f;
        out.push_back(&p);
    }
    return out;
}

// Idle life round the egg: three twinkles that flare at their own pace.
void buildTwinkles(pm::Engine& e, pm::Transform& eggMain)
{
    struct TwinklePlace
    {
        const char* name;
        pm::Vec3 at;
        float rest;
    };
    const TwinklePlace places[] = {
        {"Twinkle1", {-2.7f, 1.9f, 0}, 1.1f},
        {"Twinkle2", {2.5f, 2.7f, 0}, 1.7f},
        {"Twinkle3", {2.8f, -0.9f, 0}, 2.3f},
    };
    for (const TwinklePlace& p : places)
    {
        auto& beat = worldSprite(e, p.name, &eggMain, p.at, "Sprites/twinkle", 8)
                         .gameObject()
                         .addComponent<ZHeartbeatAnim>();
        beat.defaultScale = 0.5f;
        beat.scaleUp = 1.4f;
        beat.timeScale = 0.35f;
        beat.timeHeartbeat = p.rest;
    }
}

EggWorld buildEggWorld(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    const auto& levels = s.data.levels;
    EggWorld w{};
    // The picture area stays put; everything in it is cut at its edges, the slide included.
    pm::GameObject& picture = e.createObject("PictureArea", &s.world);
    const pm::Vec3 lo = worldAt(down(kPictureLeft, kPictureBottom));
    const pm::Vec3 hi = worldAt(down(kPictureRight, kPictureTop));
    picture.addComponent<pm::WorldClipRect>().setRect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    buildBackTwinkles(e, picture.transform());

    pm::GameObject& eggMain = e.createObject("EggMain", &picture.transform());
    const pm::Vec3 eggAt = worldAt(down(540, kEggFromTop));
    eggMain.transform().setLocalPosition(eggAt);
    w.eggMain = &eggMain.transform();
    worldSprite(e, "EggShadow", &eggMain.transform(),
                {0, (kEggFromTop - kEggFloorFromTop) / kUnitsPerWorldUnit, 0}, "Sprites/egg_shadow", 4);
    w.sunRays = &worldSprite(e, "SunRays", &eggMain.transform(), {0, 0, 0}, "Sprites/sun_rays", 5);
    w.sunRays->gameObject().addComponent<AutoRotate>().m_spinSpeed = 40;
    auto& raysPulse = w.sunRays->gameObject().addComponent<ScaleEaseInOut>();
    raysPulse.m_magnitude = 2.2f;
    raysPulse.m_amplitude = 0.08f;
    w.sunRays->gameObject().setActive(false);
    w.chargeGlow = &worldSprite(e, "ChargeGlow", &eggMain.transform(), {0, 0, 0}, "Sprites/charge_glow", 6);
    w.chargeGlow->gameObject().setActive(false);
    // The egg breathes from its bottom: the holder sits on the floor, the egg above it.
    pm::GameObject& breath = e.createObject("EggBreath", &eggMain.transform());
    breath.transform().setLocalPosition({0, -kEggHalfHeight, 0});
    auto& breathing = breath.addComponent<ScaleEaseInOut>();
    breathing.m_magnitude = 1.15f;
    breathing.m_amplitude = 0.022f;
    w.egg = &worldSprite(e, "Egg", &breath.transform(), {0, kEggHalfHeight, 0},
                         levels.m_EggSprites.empty() ? "" : levels.m_EggSprites[0], 10);
    w.crackMask = &e.createObject("CrackOverlay", &w.egg->transform()).addComponent<pm::SpriteMask>();
    w.crackMask->setFrontSortingOrder(11);
    w.face = &worldSprite(e, "Face", &w.egg->transform(), {0, 0, 0},
                          levels.m_faceSprites.empty() ? "" : levels.m_faceSprites[0], 12);
    w.shell = &worldSprite(e, "CrackedShell", &eggMain.transform(), {0, 0, 0}, "", 9);
    w.shell->gameObject().setActive(false);
    buildTwinkles(e, eggMain.transform());
    w.confetti = buildConfetti(e, picture.transform(), eggAt + pm::Vec3{0, -0.4f, 0});
    w.flash =
        &worldSprite(e, "Flash", &picture.transform(), worldAt(down(540, (kPictureTop + kPictureBottom) / 2)),
                     "Sprites/picture_flash", 45);
    w.flash->setColor(pm::Color::white().withAlpha(0));

    // The like effects fly out over the card, so they stay outside the picture's cut.
    pm::GameObject& effects = e.createObject("EggEffects", &s.world);
    effects.transform().setLocalPosition(eggAt);
    pm::ParticleSystem& heartsBack =
        burstEmitter(e, "HeartsBkgParticle", &effects.transform(), {0, 0, 0}, "Sprites/heart_particle", 4);
    heartsBack.main().startLifetime = pm::MinMax(1.2f, 1.8f);
    heartsBack.main().startSpeed = pm::MinMax(1.5f, 3.0f);
    heartsBack.main().startSize = pm::MinMax(0.3f, 0.6f);
    heartsBack.shape().shapeType = pm::ParticleShapeType::Circle;
    heartsBack.shape().radius = 2.0f;
    heartsBack.colorOverLifetime().enabled = true;
    pm::ParticleSystem& debris =
        burstEmitter(e, "EggDebrisParticle", &effects.transform(), {0, -0.5f, 0}, "Sprites/debris_1", 20);
    debris.main().startLifetime = pm::MinMax(0.6f, 1.0f);
    debris.main().startSpeed = pm::MinMax(3.0f, 6.0f);
    debris.main().startSize = pm::MinMax(0.25f, 0.45f);
    debris.main().gravityModifier = 1.2f;
    debris.shape().shapeType = pm::ParticleShapeType::Cone;
    debris.shape().angle = 60;
    debris.shape().radius = 1.2f;
    pm::ParticleSystem& hearts =
        burstEmitter(e, "HeartsParticle", &effects.transform(), {0, 1.5f, 0}, "Sprites/heart_particle", 21);
    hearts.main().startLifetime = pm::MinMax(0.8f, 1.2f);
    hearts.main().startSpeed = pm::MinMax(3.0f, 5.0f);
    hearts.main().startSize = pm::MinMax(0.35f, 0.55f);
    hearts.shape().shapeType = pm::ParticleShapeType::Cone;
    hearts.shape().angle = 35;
    hearts.shape().radius = 0.8f;
    hearts.colorOverLifetime().enabled = true;
    w.heartsBack = &heartsBack;
    w.debris = &debris;
    w.hearts = &hearts;
    return w;
}

// The egg screen's two pool originals: the like-coin and its pick-up burst. (The minigame's
// coin and burst are the minigame's own.)
void buildPoolTemplates(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    GameScene& scene = s.scene;
    pm::GameObject& fallingLikes = fallingTemplate(e, s.templates, "fallingCoinLikes", "Sprites/like_coin");
    fallingLikes.addComponent<FallingCoinLikeObj>();
    scene.m_fallingCoinLikesObj = fallingLikes;
    scene.m_HeartLikeGetPar = pickupBurst(e, s.templates, "HeartLikeGetPar", "Sprites/heart_particle");
}

} // namespace

void installEggScreen(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    GameScene& scene = s.scene;
    KD_GameScene& kd = s.egg;
    const auto& levels = s.data.levels;

    // [SECTION] world: egg, effects, pool templates
    const EggWorld w = buildEggWorld(s);
    buildPoolTemplates(s);

    // [SECTION] the post card, behind the world
    uiFill(e, "Background", s.back).gameObject().addComponent<pm::Image>().setColor(Palette::kBackground);
    uiImage(e, "Card", s.back, {540, kReference.y - 860}, {1000, 1300}, "Sprites/card");

    // [SECTION] the main canvas: post texts, controls, banner
    pm::Transform& root = s.canvas;
    pm::RectTransform& post = uiFill(e, "Post", root);
    pm::Image& avatar = uiImage(e, "Avatar", post, down(150, 320), {120, 120}, "Sprites/avatar");
    // The account's picture: the current egg in the avatar's frame.
    pm::Image& avatarEgg = uiImage(e, "AvatarEgg", avatar.transform(), {60, 58}, {64, 79},
                                   levels.m_EggSprites.empty() ? "" : levels.m_EggSprites[0]);
    pm::Text& levelTxt = uiLabel(e, "AccountText", post, down(228 + 330, 320), {660, 110}, 40, Palette::kInk,
                                 pm::TextAnchor::MiddleLeft, true);
    levelTxt.mapInk(kLevelMarkup, Palette::kSoftInk); // the level's pale grey markup, drawn legibly
    // The heart beats on its own holder, so a like's pulse (which cancels the heart's
    // tweens) never stops the beat.
    pm::RectTransform& heartBeat = uiRect(e, "HeartBeat", post, down(140, 1254), {96, 96});
    auto& beat = heartBeat.gameObject().addComponent<ZHeartbeatAnim>();
    beat.scaleUp = 1.12f;
    beat.timeScale = 0.15f;
    beat.timeHeartbeat = 1.6f;
    pm::Image& heart = uiImage(e, "HeartIcon", heartBeat, {48, 48}, {96, 96}, "Sprites/heart_empty");
    pm::Text& likesTxt = uiLabel(e, "LikesText", post, down(204 + 300, 1254), {600, 96}, 64, Palette::kInk,
                                 pm::TextAnchor::MiddleLeft, true);
    pm::Text& likedBy = uiLabel(e, "LikedByText", post, down(96 + 450, 1330), {900, 60}, 36, Palette::kInk,
                                pm::TextAnchor::MiddleLeft);
    likedBy.mapInk(kLikedByMarkup, Palette::kSoftInk);
    uiImage(e, "ProgressTrack", post, down(540, 1398), {800, 28}, "Sprites/progress_bg");
    pm::Image& progress =
        uiImage(e, "ProgressFill", post, down(540, 1398), {800, 28}, "Sprites/progress_fill");
    progress.setType(pm::ImageType::Filled);
    progress.setFillMethod(pm::FillMethod::Horizontal);
    progress.setFillAmount(0);
    uiImage(e, "GoalFlag", post, down(950, 1384), {40, 60}, "Sprites/goal_line");
    pm::Text& reachTxt = uiLabel(e, "ReachText", post, down(540, 1438), {800, 46}, 36, Palette::kSoftInk,
                                 pm::TextAnchor::MiddleCenter, true);
    // The cheer line of a hatching pops in larger than the goal line's box.
    reachTxt.setHorizontalOverflow(pm::HorizontalWrapMode::Overflow);
    reachTxt.setVerticalOverflow(pm::VerticalWrapMode::Overflow);
    uiImage(e, "FeverTrack", post, down(540, 1525), {800, 24}, "Sprites/coin_progress_bg");
    pm::Image& fever = uiImage(e, "FeverBar", post, down(540, 1525), {800, 24}, "Sprites/coin_progress");
    fever.setType(pm::ImageType::Filled);
    fever.setFillMethod(pm::FillMethod::Horizontal);
    fever.setFillAmount(0);
    uiLabel(e, "FeverCaption", post, down(540, 1560), {800, 46}, 36, Palette::kSoftInk,
            pm::TextAnchor::MiddleCenter, true)
        .setText("TAP FAST FOR BONUS TIME");
    pm::Image& tapHint = uiImage(e, "TapHint", post, down(720, 1010), {160, 160}, "Sprites/tap_hint");
    bob(tapHint, 5, 10);
    // After a pause without taps the hint comes back, while the egg takes taps.
    auto& idle = post.gameObject().addComponent<IdleHint>();
    idle.m_hint = tapHint.gameObject();
    idle.m_idleSeconds = 5.0f;
    idle.m_canShow = [] { return GameScene::instance && GameScene::instance->isOnGameplayAndPlaying(); };

    pm::RectTransform& topBar = uiRect(e, "TopBar", root, down(540, 80), {1080, 160});
    topBar.gameObject().addComponent<pm::Image>().setSprite(sprite("Sprites/topbar"));
    topBar.gameObject().getComponent<pm::Image>()->setRaycastTarget(false);
    topBar.gameObject().addComponent<pm::ScreenTopPin>(); // at the screen's top edge in a tall window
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
    // The shop's opening clicks by itself; the arcade's and the reward's presses click here.
    arcadeButton.gameObject().getComponent<PressBounce>()->m_sound = true;

    pm::Button& watchVideo =
        uiButton(e, "WatchVideoButton", root, down(540, 1640), {300, 120}, "Sprites/button_watch_video");
    // No bob on the reward button: each offer slides it in from the left, and a bob would
    // pin it at its rest position before the slide's first step.
    watchVideo.gameObject().getComponent<PressBounce>()->m_sound = true;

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

    // The hatching's flash switch: clear itself (the white is the picture's Flash in the world,
    // which follows it in and fades out after it), it holds every touch while it shows.
    pm::Image& whiteScreen =
        uiImage(e, "WhiteScreen", s.overlay, {540, 960}, kReference, "", Palette::kWhite.withAlpha(0));
    whiteScreen.setRaycastTarget(true);
    whiteScreen.gameObject().setActive(false);
    auto& follower = w.flash->gameObject().addComponent<FlashFollower>();
    follower.m_switch = whiteScreen.gameObject();
    follower.m_flash = *w.flash;

    // [SECTION] the scene controller's egg-screen fields
    scene.m_objectWatchVideo = watchVideo.gameObject();
    scene.m_LevelTxt = levelTxt;
    scene.m_LikesTxt = likesTxt;
    scene.m_newItemUnlockBonusObj = banner;
    scene.m_MainGraphicRaycaster = s.mainRaycaster;
    scene.m_ScoreTextParentRect = &topBar;
    scene.m_Shaders = {pm::Shader{"Diffuse"}, pm::Shader{"Transparent"}};
    scene.m_coinsText = coinsTxt;
    scene.m_coinsPercentageImage = coinsFill;
    scene.m_shopUnlockTuning = s.data.shop.m_shopUnlockTuning;
    scene.m_shopItems = s.data.shop.m_shopItems;
    scene.m_AffectedToggledItems = s.data.shop.m_AffectedToggledItems;
    for (ShopItemStruct& item : scene.m_shopItems)
        item.m_unlockedSprite = sprite(item.m_unlockedSpritePath);
    shopButton.onClick().addListener(&scene, &GameScene::GameButtonCallback, 0);
    arcadeButton.onClick().addListener(&scene, &GameScene::GameButtonCallback, 1);

    // [SECTION] the egg controller's designer data
    kd.m_HeartsParticle = *w.hearts;
    kd.m_EggDebrisParticle = *w.debris;
    kd.m_HeartsBkgParticle = *w.heartsBack;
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
    kd.m_EggSpriteRenderer = *w.egg;
    kd.m_faceSpriteRenderer = *w.face;
    kd.m_EggCrackSpriteRenderer = *w.shell;
    kd.m_EggPartialCrackSprite = *w.crackMask;
    kd.m_sunRayEffect = w.sunRays->transform();
    kd.m_eggTransform = w.egg->transform();
    kd.m_eggMainParentTransform = *w.eggMain;
    kd.m_insideEggSprite = sprite(levels.m_insideEggSprite);
    kd.m_Levels = levels.m_Levels;
    for (const std::string& path : levels.m_crackedPartialEggSprites)
        kd.m_crackedPartialEggSprites.push_back(sprite(path));
    for (const std::string& path : levels.m_EggSprites)
        kd.m_EggSprites.push_back(sprite(path));
    for (const std::string& path : levels.m_faceSprites)
        kd.m_faceSprites.push_back(sprite(path));
    kd.m_hatchingShow.m_chargeGlow = *w.chargeGlow;
    for (pm::ParticleSystem* confetti : w.confetti)
        kd.m_hatchingShow.m_confetti.emplace_back(*confetti);
    kd.m_hatchingShow.m_cheerColor = Palette::kHeartInk; // 5:1 on the card at any size
    kd.m_hatchingShow.m_cheerFontSize = 54;

    auto& picture = avatar.gameObject().addComponent<AvatarFollower>();
    picture.m_egg = *w.egg;
    picture.m_avatarEgg = avatarEgg;
    picture.m_eggSprites = kd.m_EggSprites;

    // The resting face blinks now and then.
    auto& blink = w.face->gameObject().addComponent<Blinker>();
    blink.m_face = *w.face;
    blink.m_open = kd.m_faceSprites.empty() ? nullptr : kd.m_faceSprites[0];
    blink.m_closed = sprite("Eggs/face_blink");
}

} // namespace content
