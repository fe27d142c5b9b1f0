// Builds "GameScene": the skeleton (camera, world, canvases, mount points, controllers),
// then one installer per subsystem in building order. Objects carry stable, readable names:
// they are the paths the driver and the tests use. Positions are canvas units of the
// 1080×1920 reference screen; the world camera shows 100 canvas units per world unit.
#include "content/scenes/game_scene_builder.h"

#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "core/z_camera_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/render2d/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"

namespace content {

GameSceneSkeleton buildSkeleton(pm::Engine& e, const GameData& data)
{
    pm::GameObject& cameraObj = e.createObject("Main Camera");
    cameraObj.transform().setPosition({0, 0, -10});
    auto& camera = cameraObj.addComponent<pm::Camera>();
    camera.setOrthographicSize(kReference.y / 2 / kUnitsPerWorldUnit);
    camera.setBackgroundColor(Palette::kBackground); // also the bars beside a letterboxed screen
    camera.setMain(true);
    cameraObj.addComponent<ZCameraMgr>(); // the shake, and the way the game reaches its camera
    e.setLetterbox(kReference);           // a window of another shape shows the whole portrait screen

    pm::GameObject& world = e.createObject("World");
    pm::GameObject& templates = e.createObject("PoolTemplates");
    pm::Canvas& back = makeCanvas(e, "BackCanvas", -10);
    pm::Canvas& main = makeCanvas(e, "Canvas", 0);
    auto& mainRaycaster = main.gameObject().addComponent<pm::GraphicRaycaster>();
    pm::RectTransform& panels = uiFill(e, "Panels", main.transform());
    pm::RectTransform& overlay = uiFill(e, "Overlay", main.transform());
    e.createObject("EventSystem").addComponent<pm::EventSystem>();
    pm::GameObject& controllers = e.createObject("GameScene");
    auto& egg = controllers.addComponent<KD_GameScene>();
    auto& scene = controllers.addComponent<GameScene>();
    scene.m_listGamesceneInstance.emplace_back(egg);
    return GameSceneSkeleton{e,
                             data,
                             world.transform(),
                             templates.transform(),
                             back.transform(),
                             main.transform(),
                             panels,
                             overlay,
                             mainRaycaster,
                             scene,
                             egg};
}

void finishSkeleton(GameSceneSkeleton& s)
{
    // Whatever the installers added to the main canvas, the panels draw over it and the
    // overlay over the panels.
    s.panels.setAsLastSibling();
    s.overlay.setAsLastSibling();
}

void buildGameScene(pm::Engine& e, const GameData& data)
{
    GameSceneSkeleton s = buildSkeleton(e, data);
    installEggScreen(s);
    installTutorial(s);
    installHeader(s);
    installShop(s);
    installDecorations(s);
    installMinigame(s);
    installRewards(s);
    installSocial(s);
    installCharShop(s);
    installArcade(s);
    installScore(s);
    installBindings(s);
    finishSkeleton(s);
}

} // namespace content
