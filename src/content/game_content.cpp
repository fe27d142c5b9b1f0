// Registering the scenes and the key check.
#include "content/game_content.h"

#include "content/data/game_data.h"
#include "content/scenes/game_scene_builder.h"
#include "content/scenes/start_scene_builder.h"
#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"

void registerGameScenes(pm::Engine& engine, std::shared_ptr<const GameData> data)
{
    engine.registerScene(kStartSceneName,
                         [data](pm::Engine& e, pm::Scene&) { content::buildStartScene(e, *data); });
    engine.registerScene(kGameSceneName,
                         [data](pm::Engine& e, pm::Scene&) { content::buildGameScene(e, *data); });
}

void installKeyValidator(const GameData& data)
{
    std::vector<std::string> saveNames;
    for (const auto& row : data.gameManager.m_listLeaderboard)
        saveNames.push_back(row.saveName);
    pm::Prefs::setKeyValidator(
        [saveNames](std::string_view key) { return PrefKeys::find(key, saveNames) != nullptr; });
    // A stored value outside what its key allows reads as absent (a level past the table,
    // likes at the integer limit).
    const PrefKeys::Limits limits{static_cast<int32_t>(data.levels.m_EggSprites.size())};
    pm::Prefs::setValueValidator([saveNames, limits](std::string_view key, const pm::PrefValue& value) {
        const PrefKey* entry = PrefKeys::find(key, saveNames);
        return entry ? PrefKeys::refusedValue(*entry, value, limits) : std::string();
    });
}
