// The decoration catalogue's records, shared by the scene controller, the shop and the
// decorations: an item (its id is its index in the catalogue) and an equip group.
#pragma once

#include <string>
#include <vector>

#include "platform/render2d/sprite.h"

struct ShopItemStruct
{
    std::string m_itemName;           // shown on the unlocked cell and in the unlock panel
    std::string m_unlockedSpritePath; // designer data: resource path of the item's picture
    pm::SpritePtr m_unlockedSprite;   // that picture, loaded when the scene is built
    float m_setScale = 1.0f;          // display scale of the picture in the cell and the unlock panel
};

// Items of one group exclude each other: equipping one switches the others off.
struct ShopItemIndexToggler
{
    std::string m_category;
    std::vector<int> m_affectedIndexes;

    const std::string& category() const { return m_category; }
};
