// shop_items.json: the decoration catalogue, the unlock price table and the equip groups.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/shop_item_struct.h"

// The shop's designer data, as shop_items.json holds it.
struct ShopCatalogue
{
    std::vector<ShopItemStruct> m_shopItems; // the catalogue; an item's id is its index
    std::vector<int> m_shopUnlockTuning;     // price of unlock n, and the wallet level that offers it
    std::vector<ShopItemIndexToggler> m_AffectedToggledItems; // equip groups
    std::string m_notBoughtSprite;                            // placeholder picture of a locked cell
};

void from_json(const nlohmann::json& json, ShopItemStruct& item);
void from_json(const nlohmann::json& json, ShopItemIndexToggler& group);

ShopCatalogue loadShopItems(std::string_view text, std::string_view fileName);
