// Reading and checking characters.json.
#include "content/data/characters_loader.h"

#include <map>

#include "content/data/data_rules.h"
#include "content/data/json_reader.h"

using DataJson::failAt;
using DataJson::jsonPath;

namespace {

// The rule for fields.read: an empty text accepts the value, while 3 gives a message ending in
// "found 3".
std::string rarityRule(int rarity)
{
    return rarity >= 0 && rarity <= 2
               ? ""
               : "must be 0 (common), 1 (rare) or 2 (epic), found " + std::to_string(rarity);
}

// Has to run before the other two checks: they count on at least one character being there.
void checkCatalogue(const std::vector<ShopBird>& birds)
{
    if (birds.empty()) failAt(jsonPath("listShopBirds"), "needs at least one character");
    std::map<std::string, std::size_t> names;
    for (std::size_t i = 0; i < birds.size(); ++i)
    {
        // emplace leaves an existing entry alone, so it->second is the first character with that
        // name. If characters 0 and 2 share one, the error points at 2 and mentions 0. Names are
        // compared exactly, so a difference in case makes them distinct.
        const auto [it, added] = names.emplace(birds[i].m_textCharacterName, i);
        if (!added)
            failAt(jsonPath("listShopBirds", i, "textCharacterName"),
                   "\"" + birds[i].m_textCharacterName + "\" is already the name of character " +
                       std::to_string(it->second));
    }
}

// Prices are tested one by one before the count, including those beyond the needed length. Twenty
// characters need at least 21 prices; a longer list passes.
void checkPrices(const std::vector<int>& prices, std::size_t birdCount)
{
    for (std::size_t i = 0; i < prices.size(); ++i)
        if (prices[i] <= 0)
            failAt(jsonPath("listPrices", i),
                   "price must be greater than 0, found " + std::to_string(prices[i]));
    // Every character can be bought once, and after the last purchase the purse line
    // still shows "purse/next price", so the list needs one entry more than characters.
    if (prices.size() < birdCount + 1)
        failAt(jsonPath("listPrices"), "needs " + std::to_string(birdCount + 1) +
                                           " prices (one per character, plus "
                                           "the one the purse line shows after the last purchase), found " +
                                           std::to_string(prices.size()));
}

// Proves that the order is a permutation of the character ids starting with 0. Ids in range, no
// repeats and a length equal to the catalogue together mean that none is left out. With three
// characters, 0, 2, 1 passes, 0, 2, 2 fails at position 2, and 0, 2 fails on its length.
void checkUnlockOrder(const std::vector<int>& order, std::size_t birdCount)
{
    std::map<int, std::size_t> positions;
    for (std::size_t p = 0; p < order.size(); ++p)
    {
        const int id = order[p];
        // The sign is tested before the cast, as a negative id would become a huge unsigned
        // number. In the message birdCount - 1 cannot wrap, because checkCatalogue has already
        // refused an empty catalogue.
        if (id < 0 || static_cast<std::size_t>(id) >= birdCount)
            failAt(jsonPath("listToRandomUnlock", p), "character " + std::to_string(id) +
                                                          " is not in the catalogue (ids 0 to " +
                                                          std::to_string(birdCount - 1) + ")");
        const auto [it, added] = positions.emplace(id, p);
        if (!added)
            failAt(jsonPath("listToRandomUnlock", p), "character " + std::to_string(id) +
                                                          " is already at position " +
                                                          std::to_string(it->second));
    }
    // The gift box hands out positions 1, 2, ...; position 0 is the character the player
    // starts with (the selection starts at 0), and every other one must come up once.
    if (order.size() != birdCount)
        failAt(jsonPath("listToRandomUnlock"), "must list each of the " + std::to_string(birdCount) +
                                                   " characters once, found " + std::to_string(order.size()));
    // front() needs a non-empty list. The length test just above ensures it, since birdCount is at
    // least 1.
    if (order.front() != 0)
        failAt(jsonPath("listToRandomUnlock", 0),
               "position 0 is the starting character and must be 0, found " + std::to_string(order.front()));
}

} // namespace

// Applies the rules that concern one character alone; those that compare characters are left to
// checkCatalogue. The object path is checked only for its form, whereas the portrait must also
// exist on disk while a PictureFolder lives.
void from_json(const nlohmann::json& json, ShopBird& bird)
{
    DataJson::FieldReader fields(json, {"objectCharacter", "imagePortrait", "textCharacterName",
                                        "colorTrailStart", "colorTrailEnd", "colorFeathers", "rarity"});
    fields.read("objectCharacter", bird.objectCharacter, DataRules::resourcePath);
    fields.read("imagePortrait", bird.imagePortrait, DataRules::picturePath);
    fields.read("textCharacterName", bird.m_textCharacterName, DataRules::shownText);
    fields.read("colorTrailStart", bird.colorTrailStart);
    fields.read("colorTrailEnd", bird.colorTrailEnd);
    fields.read("colorFeathers", bird.colorFeathers);
    fields.read("rarity", bird.rarity, rarityRule);
}

CharacterCatalogue loadCharacters(std::string_view text, std::string_view fileName)
{
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    CharacterCatalogue catalogue;
    DataJson::FieldReader fields(
        document, {"listShopBirds", "listPrices", "listToRandomUnlock", "achievementFifteenCharacters"},
        DataJson::ObjectKind::FileTop);
    fields.read("listShopBirds", catalogue.m_listShopBirds);
    fields.read("listPrices", catalogue.m_listPrices);
    fields.read("listToRandomUnlock", catalogue.m_listToRandomUnlock);
    fields.read("achievementFifteenCharacters", catalogue.m_achievementFifteenCharacters,
                DataRules::gameServicesId);

    // Keep this order: the catalogue check guarantees the non-zero count that checkUnlockOrder
    // builds on.
    checkCatalogue(catalogue.m_listShopBirds);
    checkPrices(catalogue.m_listPrices, catalogue.m_listShopBirds.size());
    checkUnlockOrder(catalogue.m_listToRandomUnlock, catalogue.m_listShopBirds.size());
    return catalogue;
}
