// One installer per subsystem, called by buildGameScene in building order. An installer
// makes only its own objects, sets only the controller fields it owns and connects the
// connection points (GameScene::links) it serves.
#pragma once

#include "content/scenes/game_scene_skeleton.h"

namespace content {

// The game manager's object, which the social installer connects to the reminders.
inline constexpr const char* kGameMgrName = "GameMgr";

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
// The game manager, the ads and rewards managers, the reward button's offers, the payout
// popup, the no-internet notice and the sponsored screen.
void installRewards(GameSceneSkeleton& s);
// Game services (sign-in, the minute's score post, the leaderboard and achievements panel)
// and the reminders the game manager schedules.
void installSocial(GameSceneSkeleton& s);
// The character shop: its scene (list, purse, gift box, character rig), the unlock popup,
// and the reward button's shop offers.
void installCharShop(GameSceneSkeleton& s);
// The arcade panel of the maker's other games, which the arcade button slides in.
void installArcade(GameSceneSkeleton& s);
// The score-and-miss screens (score, message, title bar, continue, mode select) and the
// character slot, hidden until a bound operation shows them.
void installScore(GameSceneSkeleton& s);
// Connects each control of the designer's bindings to its operation; runs last.
void installBindings(GameSceneSkeleton& s);

} // namespace content
