// Reading and checking shop_items.json.
#include "content/data/shop_items_loader.h"

#include <map>
#include <set>

#include "content/data/data_rules.h"
#include "content/data/json_reader.h"

using DataJson::failAt;
using DataJson::jsonPath;

// Checks one item by itself; that names are unique across the catalogue is left to checkCatalogue.
void from_json(const nlohmann::json& json, ShopItemStruct& item)
{
    DataJson::FieldReader fields(json, {"itemName", "unlockedSprite", "setScale"});
    fields.read("itemName", item.m_itemName, DataRules::shownText);
    fields.read("unlockedSprite", item.m_unlockedSpritePath, DataRules::picturePath);
    fields.read("setScale", item.m_setScale, DataRules::positiveNumber);
}

// The indexes are read as plain integers here. Their range depends on the catalogue's size, so
// checkGroups tests them once everything is loaded.
void from_json(const nlohmann::json& json, ShopItemIndexToggler& group)
{
    DataJson::FieldReader fields(json, {"category", "affectedIndexes"});
    fields.read("category", group.m_category, DataRules::shownText);
    fields.read("affectedIndexes", group.m_affectedIndexes);
}

namespace {

// Maps each name to the first item that has it. emplace keeps the existing entry on a repeat, so
// for names A, B, A the error points at item 2 and reports item 0 as the holder.
void checkCatalogue(const std::vector<ShopItemStruct>& items)
{
    // checkGroups relies on this too: its message computes itemCount - 1, which would wrap around
    // for an empty catalogue.
    if (items.empty()) failAt(jsonPath("shopItems"), "needs at least one item");
    std::map<std::string, std::size_t> names;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const auto [it, added] = names.emplace(items[i].m_itemName, i);
        if (!added)
            failAt(jsonPath("shopItems", i, "itemName"), "\"" + items[i].m_itemName +
                                                             "\" is already the name of item " +
                                                             std::to_string(it->second));
    }
}

// The list may be empty or shorter than the catalogue, and prices need not rise. With 2 items, 2
// prices pass and 3 are refused.
void checkPrices(const std::vector<int>& prices, std::size_t itemCount)
{
    for (std::size_t i = 0; i < prices.size(); ++i)
        if (prices[i] <= 0)
            failAt(jsonPath("shopUnlockTuning", i),
                   "price must be greater than 0, found " + std::to_string(prices[i]));
    // One price per unlock, and each unlock gives a different item.
    if (prices.size() > itemCount)
        failAt(jsonPath("shopUnlockTuning"), "has " + std::to_string(prices.size()) + " prices for " +
                                                 std::to_string(itemCount) +
                                                 " items: at most one price per item");
}

void checkGroups(const std::vector<ShopItemIndexToggler>& groups, std::size_t itemCount)
{
    std::set<std::string> categories;
    // Declared outside the loop so that it remembers items across groups, which is how a listing
    // in two different groups is found.
    std::map<int, std::size_t> groupOfItem;
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        const ShopItemIndexToggler& group = groups[g];
        if (!categories.insert(group.m_category).second)
            failAt(jsonPath("affectedToggledItems", g, "category"),
                   "\"" + group.m_category + "\" names two equip groups");
        // Counts entries, not distinct items: a group of [4, 4] gets past this test and is stopped
        // by the repeat check below.
        if (group.m_affectedIndexes.size() < 2)
            failAt(jsonPath("affectedToggledItems", g, "affectedIndexes"),
                   "an equip group needs at least two items to exclude each other");
        for (std::size_t k = 0; k < group.m_affectedIndexes.size(); ++k)
        {
            const int id = group.m_affectedIndexes[k];
            const std::string path = jsonPath("affectedToggledItems", g, "affectedIndexes", k);
            // Ids are catalogue indexes, so with 5 items 0 to 4 pass and 5 fails. The sign is
            // tested before the cast to an unsigned type.
            if (id < 0 || static_cast<std::size_t>(id) >= itemCount)
                failAt(path, "item " + std::to_string(id) + " is not in the catalogue (ids 0 to " +
                                 std::to_string(itemCount - 1) + ")");
            // On a repeat, the iterator gives the group that listed the item first. For groups [0,
            // 1] and [1, 2], item 1 fails at group 1, entry 0, and the message names group 0. The
            // two calls below depend on failAt not returning; otherwise a repeat within one group
            // would also be reported as a clash between groups.
            const auto [it, added] = groupOfItem.emplace(id, g);
            if (added) continue;
            if (it->second == g)
                failAt(path, "item " + std::to_string(id) + " is listed twice in this group");
            // Only the first group that lists an item governs it, so a second listing would
            // switch the item off for the others' sake without ever switching them off for it.
            failAt(path, "item " + std::to_string(id) + " is already in equip group " +
                             std::to_string(it->second) + " (\"" + groups[it->second].m_category +
                             "\"): an item belongs to one group");
        }
    }
}

} // namespace

ShopCatalogue loadShopItems(std::string_view text, std::string_view fileName)
{
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    ShopCatalogue shop;
    DataJson::FieldReader fields(document,
                                 {"shopItems", "shopUnlockTuning", "affectedToggledItems", "notBoughtSprite"},
                                 DataJson::ObjectKind::FileTop);
    fields.read("shopItems", shop.m_shopItems);
    fields.read("shopUnlockTuning", shop.m_shopUnlockTuning);
    fields.read("affectedToggledItems", shop.m_AffectedToggledItems);
    fields.read("notBoughtSprite", shop.m_notBoughtSprite, DataRules::picturePath);

    // These checks compare entries with each other, so they wait until all fields are read.
    // checkCatalogue goes first because the other two measure against the item count.
    checkCatalogue(shop.m_shopItems);
    checkPrices(shop.m_shopUnlockTuning, shop.m_shopItems.size());
    checkGroups(shop.m_AffectedToggledItems, shop.m_shopItems.size());
    return shop;
}
