// The shop panel: one cell per catalogue item, at the item's id. Showing it sets the header
// to "SHOP" and refreshes every cell; hiding it dresses the egg scene with what is switched
// on and hides the header. Switching an item on switches the rest of its equip group off.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace pm {
class RectTransform;
class ScrollRect;
} // namespace pm

class GameScene;
class ShopItemScript;

class ShopPanelScript : public pm::Behaviour<ShopPanelScript>
{
public:
    // --- designer data ---
    pm::Ref<pm::GameObject> m_ShopItemRef;                // the template cell, kept inactive
    pm::Ref<pm::RectTransform> m_ShopItemsRect;           // receives the cells
    std::vector<pm::Ref<ShopItemScript>> m_ShopItemsList; // [id] shows item id
    pm::Ref<pm::ScrollRect> m_scrollRect;                 // the list's scroll view, if it has one

    // 0 closes the panel (the close button and the back key); other indexes do nothing.
    void ButtonCallback(int _getIndex);
    // Switches off every other member of the item's equip group.
    void itemEnableToggle(int _getIndex);
    // Builds the cells from the scene controller's catalogue, replacing any there were; the
    // scene is built with them.
    void Editor_InitiateShopItems(GameScene& scene);
    // Scrolls the list so that the cell of item `id` is in the middle of the view (as far as
    // the list lets it): the shop an unlock opens shows the new item.
    void showCell(int id);
    // The cell of item `id`, or nullptr.
    ShopItemScript* cellAt(int id) const;

    const char* typeName() const override { return "ShopPanelScript"; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    GameScene* scene() const;
    pm::Ref<GameScene> m_scene; // taken when the panel first wakes, so a torn-down scene reads absent
};
