// The catch-the-coins minigame: its root in the world (the sky with a turning, rising sun
// and drifting clouds, drawn over the egg), the coin and catch-burst pool templates, and its own
// canvas with the status counter and the results screen. While the root shows, the egg
// screen's canvas is switched off, so the minigame has the whole screen.
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "gameplay/game_scene.h"
#include "minigame/falling_coin_minigame_obj.h"
#include "minigame/minigame_controller.h"
#include "minigame/minigame_result_screen.h"
#include "platform/render2d/particle_system_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/screen_cover.h"
#include "ui/auto_rotate.h"
#include "ui/canvas_hidden_while_shown.h"
#include "ui/rect_tween_up_down.h"
#include "ui/rotator.h"
#include "ui/scale_ease_in_out.h"
#include "ui/z_jumper.h"
#include "ui/z_rotator.h"
#include "ui/z_scaler.h"
#include "ui/z_water_mover.h"

namespace content {

namespace {

using pm::Vec2;

// Drawing order in the world: the egg screen stays below 50.
constexpr int kSkyOrder = 50;
constexpr int kCoinOrder = 60;
constexpr int kBurstOrder = 65;
// Over the egg screen's canvas and its panels.
constexpr int kCanvasOrder = 20;

void buildSky(pm::Engine& e, pm::Transform& root)
{
    worldSprite(e, "Sky", &root, {0, 0, 0}, "Minigame/sky", kSkyOrder);
    pm::SpriteRenderer& rays =
        worldSprite(e, "SunRays", &root, worldAt(down(820, 380)), "Sprites/sun_rays", kSkyOrder + 1);
    rays.transform().setLocalScale({0.55f, 0.55f, 1});
    rays.setColor(Palette::kWhite.withAlpha(0.6f));
    rays.gameObject().addComponent<AutoRotate>().m_spinSpeed = 8;
    auto& rise = rays.gameObject().addComponent<ZJumper>(); // the sun's glow rises and sinks a little
    rise.duration = 2.5f;
    rise.positionChange = {0, 0.2f, 0};
    rise.easeType = {pm::Ease::Quad, pm::EaseDir::InOut};
    // Clouds drift left and come back from the right; three heights, three starting points.
    struct CloudPlace
    {
        const char* name;
        const char* sprite;
        float x, y, scale;
    };
    const CloudPlace clouds[] = {
        {"Cloud1", "Minigame/cloud_1", 3.0f, 6.6f, 1.0f},
        {"Cloud2", "Minigame/cloud_2", -4.0f, 2.4f, 0.8f},
        {"Cloud3", "Minigame/cloud_1", -9.0f, -2.2f, 1.2f},
    };
    for (const CloudPlace& c : clouds)
    {
        pm::SpriteRenderer& cloud = worldSprite(e, c.name, &root, {c.x, c.y, 0}, c.sprite, kSkyOrder + 2);
        cloud.transform().setLocalScale({c.scale, c.scale, 1});
        cloud.gameObject().addComponent<ZWaterMover>();
    }
}

// The pooled coin and its catch burst.
void buildPoolTemplates(GameSceneSkeleton& s)
{
    pm::GameObject& coin = fallingTemplate(s.e, s.templates, "FallingCoin", "Minigame/falling_coin");
    coin.getComponent<pm::SpriteRenderer>()->setSortingOrder(kCoinOrder);
    coin.addComponent<FallingCoinMinigameObj>();
    s.scene.m_fallingCoinObj = coin;
    pm::GameObject& burst = pickupBurst(s.e, s.templates, "FallingCoinGetPar", "Minigame/catch_spark");
    burst.getComponent<pm::ParticleSystemRenderer>()->setSortingOrder(kBurstOrder);
    s.scene.m_fallingCoinGetPar = burst;
}

// The results: a dimmed screen with the card, the coin, the haul and the button.
MinigameResultScreen& buildResults(pm::Engine& e, pm::Transform& canvas)
{
    pm::RectTransform& screen = uiFill(e, "ResultsScreen", canvas);
    auto& dim = screen.gameObject().addComponent<pm::Image>();
    dim.setColor(Palette::kInk.withAlpha(0.5f));
    dim.setRaycastTarget(true); // the game is over: touches go to the panel only
    // The dim reaches the screen's edges.
    screen.gameObject().addComponent<pm::ScreenCover>();
    auto& group = screen.gameObject().addComponent<pm::CanvasGroup>();
    auto& results = screen.gameObject().addComponent<MinigameResultScreen>();

    uiImage(e, "ResultsCard", screen, down(540, 960), {800, 1000}, "Sprites/panel");
    pm::Image& glow = uiImage(e, "ResultsGlow", screen, down(540, 800), {520, 520}, "Sprites/sun_rays");
    glow.gameObject().addComponent<ZRotator>().speed = {0, 0, 25};
    uiLabel(e, "ResultsTitle", screen, down(540, 560), {700, 80}, 56, Palette::kInk,
            pm::TextAnchor::MiddleCenter, true)
        .setText("BONUS COINS");
    pm::Image& coin = uiImage(e, "ResultsCoin", screen, down(540, 800), {260, 260}, "Sprites/coin");
    auto& pulse = coin.gameObject().addComponent<ScaleEaseInOut>();
    pulse.m_magnitude = 4;
    pulse.m_amplitude = 0.12f;
    pulse.setEnabled(false);
    pm::Text& amount = uiLabel(e, "ResultsAmountText", screen, down(540, 1040), {700, 130}, 104,
                               Palette::kInk, pm::TextAnchor::MiddleCenter, true);
    uiLabel(e, "ResultsCaption", screen, down(540, 1130), {700, 50}, 36, Palette::kSoftInk,
            pm::TextAnchor::MiddleCenter)
        .setText("coins caught");
    pm::Button& collect =
        uiButton(e, "CollectButton", screen, down(540, 1320), {420, 140}, "Minigame/button_collect");
    uiLabel(e, "CollectLabel", collect.transform(), {210, 66}, {360, 90}, 44, Palette::kInk,
            pm::TextAnchor::MiddleCenter, true)
        .setText("COLLECT");
    collect.gameObject().addComponent<ZScaler>(); // a quick throb that asks to be pressed
    collect.onClick().addListener(&results, &MinigameResultScreen::ButtonCallback, 0);

    results.m_CanvasGroup = group;
    results.m_ResultsAmountTxt = amount;
    results.m_CoinsResultsScaleTween = pulse;
    screen.gameObject().setActive(false);
    return results;
}

} // namespace

void installMinigame(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    buildPoolTemplates(s);

    // [SECTION] the minigame's own canvas: status and results
    pm::Canvas& canvas = makeCanvas(e, "MinigameCanvas", kCanvasOrder);
    canvas.gameObject().addComponent<pm::GraphicRaycaster>();
    pm::Transform& ui = canvas.transform();
    uiImage(e, "StatusPill", ui, down(540, 150), {420, 130}, "Minigame/status_pill");
    uiImage(e, "StatusCoin", ui, down(400, 146), {84, 84}, "Sprites/coin")
        .gameObject()
        .addComponent<Rotator>();
    pm::Text& amountText = uiLabel(e, "AmountText", ui, down(580, 146), {260, 90}, 56, Palette::kInk,
                                   pm::TextAnchor::MiddleCenter, true);
    pm::Text& caption = uiLabel(e, "CatchCaption", ui, down(540, 270), {900, 60}, 36, Palette::kInk,
                                pm::TextAnchor::MiddleCenter, true);
    caption.setText("CATCH THE FALLING COINS!");
    auto& bob = caption.gameObject().addComponent<RectTweenUpDown>();
    bob.m_RectTransform = dynamic_cast<pm::RectTransform*>(&caption.transform());
    bob.m_amplitude = 3;
    bob.m_magnitude = 10;
    MinigameResultScreen& results = buildResults(e, ui);
    canvas.gameObject().setActive(false);

    // [SECTION] the root in the world, hidden until a full fever bar shows it
    pm::GameObject& root = e.createObject("MinigameRoot", &s.world);
    auto& controller = root.addComponent<MinigameController>();
    controller.m_uiUpperCanvas = canvas.gameObject();
    controller.m_resultsScreen = results;
    controller.m_AmountText = amountText;
    root.addComponent<CanvasHiddenWhileShown>().m_coveredCanvas =
        s.canvas.gameObject().getComponent<pm::Canvas>();
    buildSky(e, root.transform());
    root.setActive(false);
    s.scene.m_MinigameController = controller;
}

} // namespace content
