// characters.json: the character shop's catalogue, its price list and the gift-box
// unlock order.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/shop_bird.h"

// The character shop's designer data, as characters.json holds it.
struct CharacterCatalogue
{
    std::vector<ShopBird> m_listShopBirds;      // the catalogue; a character's id is its index
    std::vector<int> m_listPrices;              // price of each purchase, by purchase number
    std::vector<int> m_listToRandomUnlock;      // gift-box unlock order; position 0 is the starting character
    std::string m_achievementFifteenCharacters; // game-services id posted once fifteen characters are owned
};

void from_json(const nlohmann::json& json, ShopBird& bird);

CharacterCatalogue loadCharacters(std::string_view text, std::string_view fileName);
