// One installer per subsystem, called by buildGameScene in building order. An installer
// makes only its own objects, sets only the controller fields it owns and connects the
// connection points (GameScene::links) it serves.
#pragma once

#include "content/scenes/game_scene_skeleton.h"

namespace content {

// The egg post: the egg and its effects, the pool templates, the card, texts, top bar, banner.
void installEggScreen(GameSceneSkeleton& s);
// The welcome tutorial on its own canvas over everything.
void installTutorial(GameSceneSkeleton& s);
// The header bar whose label the panels set.
void installHeader(GameSceneSkeleton& s);
// The decoration shop and the unlock panel.
void installShop(GameSceneSkeleton& s);
// The egg scene's decoration slots and the trophy shelf.
void installDecorations(GameSceneSkeleton& s);
// The catch-the-coins minigame's root.
void installMinigame(GameSceneSkeleton& s);

} // namespace content
