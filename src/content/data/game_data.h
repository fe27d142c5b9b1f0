// All the game's designer data, read from the resources folder at start-up. Any fault
// stops start-up with one DataError naming the file, the place in it and the rule.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "arcade/tag_properties.h"
#include "content/data/arcade_catalogue_loader.h"
#include "content/data/arcade_tags_loader.h"
#include "content/data/bindings_loader.h"
#include "content/data/characters_loader.h"
#include "content/data/decorations_loader.h"
#include "content/data/game_manager_loader.h"
#include "content/data/levels_loader.h"
#include "content/data/rewards_loader.h"
#include "content/data/shop_items_loader.h"
#include "content/data/tutorial_loader.h"
#include "core/z_game_mgr_config.h"

// File names under <resources>/Data/, as errors name them.
inline constexpr std::string_view kGameManagerFile = "game_manager.json";
inline constexpr std::string_view kLevelsFile = "levels.json";
inline constexpr std::string_view kShopItemsFile = "shop_items.json";
inline constexpr std::string_view kDecorationsFile = "decorations.json";
inline constexpr std::string_view kCharactersFile = "characters.json";
inline constexpr std::string_view kRewardsFile = "rewards.json";
inline constexpr std::string_view kTutorialFile = "tutorial.json";
inline constexpr std::string_view kArcadeTagsFile = "arcade_tags.json";
inline constexpr std::string_view kBindingsFile = "bindings.json";
// The arcade's catalogue, under the resources folder itself; its games' icons are
// Plexa/Icons/<gameName> (.svg or .png).
inline constexpr std::string_view kArcadeCatalogueFile = "Plexa/GameData.json";

// The running game's own application id: the Android bridge reports it and the arcade's
// catalogue lists it.
inline constexpr std::string_view kApplicationId = "com.pellowmere.game";

struct GameData
{
    ZGameMgrConfig gameManager;
    EggLevelTable levels;
    ShopCatalogue shop;
    DecorationLayout decorations;
    CharacterCatalogue characters;
    RewardTable rewards;
    TutorialData tutorial;
    std::vector<TagProperties> arcadeTags;
    std::vector<PlexaCatalogueEntry> arcadeCatalogue;
    std::vector<ControlBinding> bindings; // controls whose click calls an operation by name
};

// Reads and checks every file of <resourcesRoot>/Data/.
GameData loadGameData(const std::filesystem::path& resourcesRoot);

// The rules that tie files together: decoration slots name catalogue items, every item
// has a slot to show in, there is a trophy for every egg that can be completed, and every
// catalogue game's tag has a row in the arcade's tag table.
void checkGameData(const GameData& data);
// Every catalogue game has its icon under <resourcesRoot>/Plexa/Icons/.
void checkArcadeIcons(const GameData& data, const std::filesystem::path& resourcesRoot);
