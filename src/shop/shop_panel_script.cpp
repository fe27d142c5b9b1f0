// The shop panel: its cells, its show and hide handlers, the close action and the equip groups.
#include "shop/shop_panel_script.h"

#include <algorithm>

#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "shop/shop_item_script.h"

void ShopPanelScript::awake()
{
    if (!m_scene && GameScene::instance) m_scene = GameScene::instance.get();
}

GameScene* ShopPanelScript::scene() const
{
    return m_scene.get();
}

void ShopPanelScript::onEnable()
{
    if (GameScene* s = scene()) s->CustomHeaderInit("SHOP");
    for (const pm::Ref<ShopItemScript>& cell : m_ShopItemsList)
        if (ShopItemScript* c = cell.get()) c->RefreshItem();
}

// Switching items only writes keys, so the egg scene has to read them again here to show the
// changes. When the scene is torn down the Ref may read empty, and nothing is done.
void ShopPanelScript::onDisable()
{
    GameScene* s = scene();
    if (!s) return;
    if (!s->m_listGamesceneInstance.empty())
        if (auto* egg = dynamic_cast<KD_GameScene*>(s->m_listGamesceneInstance[0].get()))
            egg->RefreshDecorations();
    scene_refs::setActive(s->m_CustomHeader, false);
}

void ShopPanelScript::ButtonCallback(int _getIndex)
{
    if (_getIndex != 0) return;
    gameObject().setActive(false);
    scene_refs::playSfx(AudioEnum::snd_buttonDown);
}

ShopItemScript* ShopPanelScript::cellAt(int id) const
{
    if (id < 0 || static_cast<size_t>(id) >= m_ShopItemsList.size()) return nullptr;
    return m_ShopItemsList[static_cast<size_t>(id)].get();
}

void ShopPanelScript::showCell(int id)
{
    pm::ScrollRect* scroll = m_scrollRect.get();
    ShopItemScript* cell = cellAt(id);
    pm::RectTransform* content = m_ShopItemsRect.get();
    if (!scroll || !cell || !content) return;
    auto* cellRect = dynamic_cast<pm::RectTransform*>(&cell->transform());
    pm::RectTransform* view = scroll->viewport() ? scroll->viewport() : &scroll->rectTransform();
    if (!cellRect) return;
    (void)scroll->verticalNormalizedPosition(); // lays the grid out
    const pm::Rect c = content->canvasRect();
    const pm::Rect v = view->canvasRect();
    const pm::Rect r = cellRect->canvasRect();
    const float hidden = c.height - v.height;
    // The whole list fits the view: there is nothing to scroll, and the division below would be by
    // zero or by a negative height.
    if (hidden <= 0) return;
    // The content's lower edge sits at view.y - n * hidden; put the cell's middle on the view's.
    const float fromBottom = r.y + r.height / 2 - c.y;
    // Position 0 is the bottom and 1 the top. With a content of 2000, a view of 800 and a cell
    // middle 1300 above the lower edge, hidden is 1200 and the result is (1300 - 400) / 1200 =
    // 0.75.
    scroll->setVerticalNormalizedPosition((fromBottom - v.height / 2) / hidden);
}

void ShopPanelScript::itemEnableToggle(int _getIndex)
{
    GameScene* s = scene();
    if (!s) return;
    std::vector<int> others = s->getAffectedIndexes(_getIndex);
    // The item itself has to leave the list, or it would be switched off right after being
    // switched on. In a group of 2, 5 and 8, toggling 5 leaves 2 and 8.
    if (auto it = std::find(others.begin(), others.end(), _getIndex); it != others.end()) others.erase(it);
    for (int id : others)
        if (ShopItemScript* cell = cellAt(id)) cell->forceEnable(false);
}

void ShopPanelScript::Editor_InitiateShopItems(GameScene& scene)
{
    m_scene = scene;
    for (const pm::Ref<ShopItemScript>& cell : m_ShopItemsList)
        if (ShopItemScript* c = cell.get()) engine().destroyImmediate(c->gameObject());
    m_ShopItemsList.clear();
    pm::GameObject* templ = m_ShopItemRef.get();
    pm::RectTransform* rect = m_ShopItemsRect.get();
    if (!templ || !rect)
    {
        pm::Log::error("ShopPanelScript: no template cell or no container to build the cells in");
        return;
    }
    // The copies are made from an inactive template and switched on one by one after they have
    // their data.
    templ->setActive(false);
    for (size_t id = 0; id < scene.m_shopItems.size(); ++id)
    {
        pm::GameObject& copy = engine().instantiate(*templ, rect);
        copy.setName(templ->name() + std::to_string(id));
        ShopItemScript* cell = copy.getComponent<ShopItemScript>();
        if (!cell)
        {
            pm::Log::error("ShopPanelScript: the template cell has no ShopItemScript");
            engine().destroyImmediate(copy);
            return;
        }
        // Without this link the cell could still store its own state but couldn't switch off the
        // rest of its group.
        cell->m_ShopPanel = *this;
        cell->InitiateNewShopItem(static_cast<int>(id), scene.m_shopItems[id]);
        copy.setActive(true);
        // Cells are added in id order with none left out, so the list index is the id; cellAt
        // depends on this.
        m_ShopItemsList.emplace_back(*cell);
    }
}
