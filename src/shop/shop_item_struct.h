// Catalogue entry of a shop item (an egg decoration); an item's id is its index in
// the catalogue.
#pragma once

#include <string>

struct ShopItemStruct
{
    std::string m_itemName;       // shown on the unlocked cell and in the unlock panel
    std::string m_unlockedSprite; // resource path of the item's picture (cell, unlock panel, decoration slot)
    float m_setScale = 1.0f;      // display scale of the picture in the cell and the unlock panel
};
