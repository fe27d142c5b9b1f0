// The game's scenes, built from designer data: the start scene and "GameScene".
#pragma once

#include <memory>

namespace pm {
class Engine;
}
struct GameData;

inline constexpr const char* kStartSceneName = "StartScene";
inline constexpr const char* kGameSceneName = "GameScene";

// Registers both scenes' builders with the engine; `data` is shared by every build.
void registerGameScenes(pm::Engine& engine, std::shared_ptr<const GameData> data);
// Every write to the preferences store must use a key of the key index (leaderboard save
// names come from `data`); others are logged as errors. Values read from the store outside
// what their key allows (levels beyond the data's) read as absent, with a warning.
void installKeyValidator(const GameData& data);
