// One cell of the shop panel: the item's picture (or the padlock while it is locked), its
// name and its ON/OFF switch. The cell keeps no copy of the item's state: it reads the
// "ItemUnlocked" and "ItemEquipped" keys whenever it refreshes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/shop_item_struct.h"
#include "platform/render2d/sprite.h"
#include "platform/scene/component.h"

namespace pm {
class CanvasGroup;
class Image;
class Shadow;
class Text;
} // namespace pm

class ShopPanelScript;

class ShopItemScript : public pm::Behaviour<ShopItemScript>
{
public:
    // The colours of the switch and the icon, as eight hex digits (red, green, blue, alpha).
    static constexpr const char* kLockedTint = "FF7676FF";
    static constexpr const char* kOnColor = "5FC67AFF";
    static constexpr const char* kOffColor = "FF7676FF";
    static constexpr const char* kOnShadow = "51B063FF";
    static constexpr const char* kOffShadow = "F24E5DFF";

    // --- designer data, and what InitiateNewShopItem writes ---
    pm::Ref<ShopPanelScript> m_ShopPanel;
    std::string m_itemName;
    int m_itemId = 0;
    float m_boughtScale = 1;
    pm::SpritePtr m_notBoughtSprite;
    pm::Ref<pm::Text> m_itemNameText;
    pm::Ref<pm::Image> m_IconImage;
    pm::Ref<pm::CanvasGroup> m_EquipButtonCanvasGroup;
    std::array<pm::SpritePtr, 2> m_iconSprites; // [0] the padlock, [1] the item's picture
    pm::Ref<pm::Text> m_equipStatusTxt;
    pm::Ref<pm::Image> m_equipImage;
    pm::Ref<pm::Shadow> m_equipStatusShadow;
    // Pictures that belong to the unlocked look only (a backdrop's cell: the egg standing in
    // front of it); shown while the item is unlocked, hidden while it is locked.
    std::vector<pm::Ref<pm::GameObject>> m_shownWhenUnlocked;

    std::string EquippedPrefs() const;
    bool isUnlocked() const;
    bool isEquipped() const;
    // Shows and enables the switch, or hides it and lets touches through.
    void setEquipButtonEnabled(bool enabled);

    // Locked or unlocked look, and the switch when unlocked.
    void RefreshItem();
    // The switch: flips the equipped state (switching on turns the rest of the group off).
    void toggleEquip();
    // Sets the equipped state without a sound.
    void forceEnable(bool _toEnable);
    // Fills a new cell for catalogue entry `_getID`.
    void InitiateNewShopItem(int _getID, const ShopItemStruct& _getData);

    const char* typeName() const override { return "ShopItemScript"; }

private:
    void refreshEquipButton();
};
