// Fuzz target for the designer-data loaders: every loader gets the bytes, and a loaded
// file also goes through the checks across files with the shipped data around it. The
// only acceptable failure is a DataError that says something; any other exception, a
// crash or a sanitizer report is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "content/data/data_error.h"
#include "content/data/game_data.h"

namespace {

const GameData& shippedData()
{
    static const GameData data = [] {
        try
        {
            return loadGameData(PM_FUZZ_ASSETS);
        }
        catch (const DataError& e)
        {
            std::fprintf(stderr, "the shipped data does not load: %s\n", e.what());
            std::abort();
        }
    }();
    return data;
}

template <class Load, class Place>
void feed(std::string_view text, std::string_view fileName, Load load, Place place)
{
    try
    {
        auto loaded = load(text, fileName);
        GameData data = shippedData();
        place(data, std::move(loaded));
        checkGameData(data);
    }
    catch (const DataError& e)
    {
        if (e.file().empty() || e.rule().empty() || std::string_view(e.what()).empty()) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    feed(text, kGameManagerFile, loadGameManager,
         [](GameData& d, ZGameMgrConfig v) { d.gameManager = std::move(v); });
    feed(text, kLevelsFile, loadLevels, [](GameData& d, EggLevelTable v) { d.levels = std::move(v); });
    feed(text, kShopItemsFile, loadShopItems, [](GameData& d, ShopCatalogue v) { d.shop = std::move(v); });
    feed(text, kDecorationsFile, loadDecorations,
         [](GameData& d, DecorationLayout v) { d.decorations = std::move(v); });
    feed(text, kCharactersFile, loadCharacters,
         [](GameData& d, CharacterCatalogue v) { d.characters = std::move(v); });
    feed(text, kRewardsFile, loadRewards, [](GameData& d, RewardTable v) { d.rewards = std::move(v); });
    feed(text, kTutorialFile, loadTutorial, [](GameData& d, TutorialData v) { d.tutorial = std::move(v); });
    feed(text, kArcadeTagsFile, loadArcadeTags,
         [](GameData& d, std::vector<TagProperties> v) { d.arcadeTags = std::move(v); });
    feed(
        text, kArcadeCatalogueFile,
        [](std::string_view t, std::string_view f) { return loadArcadeCatalogue(t, f, kApplicationId); },
        [](GameData& d, std::vector<PlexaCatalogueEntry> v) { d.arcadeCatalogue = std::move(v); });
    feed(text, kBindingsFile, loadBindings,
         [](GameData& d, std::vector<ControlBinding> v) { d.bindings = std::move(v); });
    return 0;
}
