// Start-up loading of the designer data and the checks across files.
#include "content/data/game_data.h"

#include <fstream>
#include <sstream>
#include <string>

#include "content/data/arcade_tags_loader.h"
#include "content/data/data_error.h"
#include "content/data/data_rules.h"
#include "content/data/game_manager_loader.h"
#include "content/data/json_reader.h"

namespace {

// Returns the file's bytes unchanged. Failures become a DataError with an empty place, since they
// concern the whole file.
std::string readFile(const std::filesystem::path& path, std::string_view fileName)
{
    std::error_code error;
    // The error code keeps this from throwing a filesystem error; a folder at this path is
    // reported as not found too.
    if (!std::filesystem::is_regular_file(path, error))
        throw DataError(std::string(fileName), "", "file not found: " + path.string());
    std::ifstream file(path, std::ios::binary);
    if (!file) throw DataError(std::string(fileName), "", "cannot open " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file marks only the string stream as failed, not the file, so it passes here and
    // reaches the parser as an empty text.
    if (file.bad()) throw DataError(std::string(fileName), "", "cannot read " + path.string());
    return text.str();
}

// For the files in the Data folder. The arcade catalogue lies elsewhere under the root and goes
// through readFile directly.
std::string readDataFile(const std::filesystem::path& root, std::string_view fileName)
{
    return readFile(root / "Data" / fileName, fileName);
}

// A tag above 0 is a row of the tag table; one past its end would show no label at all.
void checkCatalogueTagsHaveRows(const GameData& data)
{
    DataJson::ReadScope scope(kArcadeCatalogueFile);
    const auto& games = data.arcadeCatalogue;
    for (std::size_t i = 0; i < games.size(); ++i)
        if (games[i].tag >= static_cast<int>(data.arcadeTags.size()))
            DataJson::failAt(DataJson::jsonPath("GameList", i, "tag"),
                             "tag " + std::to_string(games[i].tag) + " has no row in " +
                                 std::string(kArcadeTagsFile) + " (rows 0 to " +
                                 std::to_string(data.arcadeTags.size() - 1) + ")");
}

// Ties the two files together: a slot's numbers are indexes into the shop's item list. With 10
// items, 0 to 9 pass, while 10 and -1 are refused at their place in the slot.
void checkSlotsShowCatalogueItems(const GameData& data)
{
    DataJson::ReadScope scope(kDecorationsFile);
    const std::size_t itemCount = data.shop.m_shopItems.size();
    const auto& slots = data.decorations.m_DecorationItems;
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (std::size_t k = 0; k < slots[i].m_indexChecks.size(); ++k)
        {
            const int id = slots[i].m_indexChecks[k];
            if (id < 0 || static_cast<std::size_t>(id) >= itemCount)
                DataJson::failAt(DataJson::jsonPath("decorationItems", i, "indexChecks", k),
                                 "item " + std::to_string(id) + " is not in the catalogue (" +
                                     std::string(kShopItemsFile) + " has ids 0 to " +
                                     std::to_string(itemCount - 1) + ")");
        }
}

// An item no slot lists could be unlocked and switched on without ever showing.
void checkEveryItemHasASlot(const GameData& data)
{
    DataJson::ReadScope scope(kShopItemsFile);
    // One flag for each shop item, set when some slot lists it; an item still unset after all
    // slots are walked is the error.
    std::vector<bool> shown(data.shop.m_shopItems.size(), false);
    for (const DecorationSlotStruct& slot : data.decorations.m_DecorationItems)
        for (const int id : slot.m_indexChecks)
            if (id >= 0 && static_cast<std::size_t>(id) < shown.size())
                shown[static_cast<std::size_t>(id)] = true;
    for (std::size_t id = 0; id < shown.size(); ++id)
        if (!shown[id])
            DataJson::failAt(DataJson::jsonPath("shopItems", id),
                             "no decoration slot in " + std::string(kDecorationsFile) + " shows item " +
                                 std::to_string(id) + " (\"" + data.shop.m_shopItems[id].m_itemName + "\")");
}

// While eggs remain, level L shows trophies 0 to L-2: the shelf fills up to the last egg.
void checkTrophyPerCompletedEgg(const GameData& data)
{
    DataJson::ReadScope scope(kDecorationsFile);
    const std::size_t eggs = data.levels.m_EggSprites.size();
    const std::size_t trophies = data.decorations.m_trophyDecorations.size();
    // The eggs > 0 test guards the subtraction, which would wrap to a huge number for an empty
    // list. Five eggs need four trophies: three fail, and extra ones are accepted.
    if (eggs > 0 && trophies < eggs - 1)
        DataJson::failAt(DataJson::jsonPath("trophyDecorations"),
                         "needs one trophy for every egg but the last (" + std::to_string(eggs - 1) +
                             " for the " + std::to_string(eggs) + " egg pictures of " +
                             std::string(kLevelsFile) + "), found " + std::to_string(trophies));
}

} // namespace

// Slot numbers come first so that a mistyped one is reported where it stands. If a slot says 12
// instead of 2 in a list of 10 items, the error names 12 rather than claiming that item 2 has no
// slot.
void checkGameData(const GameData& data)
{
    checkSlotsShowCatalogueItems(data);
    checkEveryItemHasASlot(data);
    checkTrophyPerCompletedEgg(data);
    checkCatalogueTagsHaveRows(data);
}

// Kept apart from checkGameData because it reads the disk, while the other checks compare only
// loaded values. One of the two formats is enough for each game.
void checkArcadeIcons(const GameData& data, const std::filesystem::path& resourcesRoot)
{
    DataJson::ReadScope scope(kArcadeCatalogueFile);
    const auto& games = data.arcadeCatalogue;
    for (std::size_t i = 0; i < games.size(); ++i)
    {
        const std::filesystem::path icons = resourcesRoot / "Plexa" / "Icons";
        std::error_code error;
        // The extension is appended to the name, not swapped in, so a dot within a game's name
        // survives. A lookup that fails counts as no icon.
        if (std::filesystem::is_regular_file(icons / (games[i].gameName + ".svg"), error) ||
            std::filesystem::is_regular_file(icons / (games[i].gameName + ".png"), error))
            continue;
        DataJson::failAt(DataJson::jsonPath("GameList", i, "gameName"),
                         "no icon Plexa/Icons/" + games[i].gameName + ".svg or .png in " +
                             resourcesRoot.string());
    }
}

// Returns complete data or throws at the first fault. The loaders do not depend on one another;
// what links their files is checked at the end. Operation names in the bindings stay unchecked
// here, since checkBindings needs an operation table.
GameData loadGameData(const std::filesystem::path& resourcesRoot)
{
    // Every picture the data names must be in the resources folder: a missing one stops
    // start-up here, naming the file, the key and the picture.
    const DataRules::PictureFolder pictures(resourcesRoot);
    // The picture folder above is a named local so that it outlives the loads below; as a
    // temporary it would end with its own statement and the pictures would go unchecked.
    GameData data;
    data.gameManager = loadGameManager(readDataFile(resourcesRoot, kGameManagerFile), kGameManagerFile);
    data.levels = loadLevels(readDataFile(resourcesRoot, kLevelsFile), kLevelsFile);
    data.shop = loadShopItems(readDataFile(resourcesRoot, kShopItemsFile), kShopItemsFile);
    data.decorations = loadDecorations(readDataFile(resourcesRoot, kDecorationsFile), kDecorationsFile);
    data.characters = loadCharacters(readDataFile(resourcesRoot, kCharactersFile), kCharactersFile);
    data.rewards = loadRewards(readDataFile(resourcesRoot, kRewardsFile), kRewardsFile);
    data.tutorial = loadTutorial(readDataFile(resourcesRoot, kTutorialFile), kTutorialFile);
    data.arcadeTags = loadArcadeTags(readDataFile(resourcesRoot, kArcadeTagsFile), kArcadeTagsFile);
    // The running game's own id goes in as well, because the catalogue must list that game once.
    data.arcadeCatalogue =
        loadArcadeCatalogue(readFile(resourcesRoot / kArcadeCatalogueFile, kArcadeCatalogueFile),
                            kArcadeCatalogueFile, kApplicationId);
    data.bindings = loadBindings(readDataFile(resourcesRoot, kBindingsFile), kBindingsFile);
    // Must follow the last load: a list not yet filled would look empty and fail these checks or
    // slip through them.
    checkGameData(data);
    checkArcadeIcons(data, resourcesRoot);
    return data;
}
