// What every scene installer builds on: the engine, the designer data, the named mount
// points of "GameScene" and its two controllers. The skeleton makes these; each subsystem's
// installer adds its own objects under them.
#pragma once

#include "platform/scene/engine.h"
#include "platform/ui/graphic_raycaster.h"

struct GameData;
class GameScene;
class KD_GameScene;

namespace content {

struct GameSceneSkeleton
{
    pm::Engine& e;
    const GameData& data;
    pm::Transform& world;     // "World": the egg and what falls over it
    pm::Transform& templates; // "PoolTemplates": the pooled objects' originals, never shown
    pm::Transform& back;      // "BackCanvas": drawn behind the world
    pm::Transform& canvas;    // "Canvas": the egg screen's texts and controls
    pm::Transform& panels;    // "Canvas/Panels": full-screen panels, drawn over the screen
    pm::Transform& overlay;   // "Canvas/Overlay": over the panels (the hatching flash)
    pm::GraphicRaycaster& mainRaycaster;
    GameScene& scene;
    KD_GameScene& egg;
};

// The camera, the world and template roots, the canvases with their mount points, the event
// system and the controllers, with no subsystem's objects yet. Tests build on it too.
GameSceneSkeleton buildSkeleton(pm::Engine& e, const GameData& data);
// Puts the mount points in drawing order once the installers have run.
void finishSkeleton(GameSceneSkeleton& s);

} // namespace content
