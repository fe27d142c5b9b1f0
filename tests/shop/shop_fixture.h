// The egg screen of the gameplay tests with the shop's parts added: a catalogue with named
// pictures, the shop panel's cells built from a template cell, the unlock panel's box,
// texts, button and effects, and decoration slots, shelf and trophies on the egg scene.
#pragma once

#include <string>
#include <vector>

#include "gameplay/kd_egg_fixture.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/shadow.h"
#include "shop/decoration_item.h"
#include "shop/shop_item_script.h"
#include "shop/shop_panel_script.h"
#include "shop/unlock_panel_script.h"

namespace shoptest {

using pm::Prefs;

struct SlotSetup
{
    std::string name;
    std::vector<int> indexChecks;
};

class ShopScreen : public eggtest::EggScreen
{
protected:
    // Builds the egg screen with the real shop; the catalogue's items get names ("Item 3"),
    // pictures ("item3") and scales, and the test's slots and trophies replace the data's.
    void buildShop(eggtest::EggSetup setup, const std::vector<SlotSetup>& slotSetups = {}, int trophies = -1)
    {
        m_slotSetups = slotSetups;
        m_trophies = trophies;
        build(setup);
        shop = pm::gameObjectOf(scene->m_shopPanel)->getComponent<ShopPanelScript>();
        unlockText = at<pm::Text>("Canvas/Panels/UnlockPanel/UnlockText");
        amountText = at<pm::Text>("Canvas/Panels/UnlockPanel/AmountText");
        itemImage = at<pm::Image>("Canvas/Panels/UnlockPanel/UnlockedItem");
        confetti = at("Canvas/Panels/UnlockPanel/Confetti");
        rays = at("Canvas/Panels/UnlockPanel/SunRays");
        giftBox = at("Canvas/Panels/UnlockPanel/GiftBox");
        unlockButton = at("Canvas/Panels/UnlockPanel/UnlockButton");
    }

    void beforeStart(content::GameSceneSkeleton& s) override
    {
        GameScene& sc = s.scene;
        for (size_t i = 0; i < sc.m_shopItems.size(); ++i)
        {
            ShopItemStruct& item = sc.m_shopItems[i];
            item.m_itemName = "Item " + std::to_string(i);
            item.m_unlockedSprite = makeSprite("item" + std::to_string(i));
            item.m_setScale = 0.5f + 0.1f * static_cast<float>(i);
        }
        // The cells again, from the named catalogue.
        sc.m_shopPanel->Editor_InitiateShopItems(sc);
        for (const pm::Ref<ShopItemScript>& cell : sc.m_shopPanel->m_ShopItemsList)
            cell->m_notBoughtSprite = makeSprite("locked"), cell->m_iconSprites[0] = cell->m_notBoughtSprite;
        // A rest place off the middle: each run starts the box at x 0.
        sc.m_unlockPanel->m_giftBoxObj->transform().setLocalPosition({35, 60, 0});

        auto setHeader = sc.links.setHeaderText;
        sc.links.setHeaderText = [this, setHeader](const std::string& text) {
            headerTexts.push_back(text);
            if (setHeader) setHeader(text);
        };
        auto refresh = sc.links.refreshDecorationItems;
        sc.links.refreshDecorationItems = [this, refresh] {
            ++decorationRefreshes;
            if (refresh) refresh();
        };
        buildSlots(s);
    }

    static pm::SpritePtr makeSprite(std::string name)
    {
        auto sprite = std::make_shared<pm::Sprite>();
        sprite->name = std::move(name);
        return sprite;
    }

    ShopItemScript& cell(int id) { return *shop->cellAt(id); }
    std::string switchText(int id) { return cell(id).m_equipStatusTxt->text(); }
    bool equipped(int id) const { return Prefs::GetInt(PrefKeys::ItemEquipped.at(id)) == 1; }
    void unlockInStore(int id, bool equip = false)
    {
        Prefs::SetInt(PrefKeys::ItemUnlocked.at(id), 1);
        Prefs::SetInt(PrefKeys::ItemEquipped.at(id), equip ? 1 : 0);
    }
    void openShop() { shopPanel->setActive(true), engine.step(); }
    void closeShop() { shop->ButtonCallback(0), engine.step(); }
    // Taps until the new-item banner is up, then runs the 3 seconds to the unlock panel.
    void startUnlock()
    {
        tap();
        runUntil([&] { return unlockPanel->activeSelf(); }, 4.0);
    }

    ShopPanelScript* shop = nullptr;
    std::vector<std::string> headerTexts;
    pm::GameObject* giftBox = nullptr;
    pm::GameObject* unlockButton = nullptr;
    pm::GameObject* confetti = nullptr;
    pm::GameObject* rays = nullptr;
    pm::Image* itemImage = nullptr;
    pm::Text* unlockText = nullptr;
    pm::Text* amountText = nullptr;
    std::vector<DecorationItem*> slots;
    pm::GameObject* shelf = nullptr;
    std::vector<pm::GameObject*> trophyObjects;
    int decorationRefreshes = 0;

private:
    // The test's slots (when it names any) and trophies (when it asks for a number) instead
    // of the data's.
    void buildSlots(content::GameSceneSkeleton& s)
    {
        KD_GameScene& kd = s.egg;
        if (!m_slotSetups.empty())
        {
            for (const pm::Ref<DecorationItem>& slot : kd.m_DecorationItems)
                slot->gameObject().setActive(false);
            kd.m_DecorationItems.clear();
        }
        for (const SlotSetup& setup : m_slotSetups)
        {
            pm::GameObject& o = s.e.createObject(setup.name, kd.m_eggMainParentTransform.get());
            o.addComponent<pm::SpriteRenderer>();
            auto& slot = o.addComponent<DecorationItem>();
            slot.Reset();
            slot.m_indexChecks = setup.indexChecks;
            kd.m_DecorationItems.emplace_back(slot);
            slots.push_back(&slot);
        }
        shelf = kd.m_trophyTable.get();
        if (m_trophies < 0)
        {
            for (const pm::Ref<pm::GameObject>& t : kd.m_trophyDecorations)
                trophyObjects.push_back(t.get());
            return;
        }
        for (const pm::Ref<pm::GameObject>& t : kd.m_trophyDecorations)
            t->setActive(false);
        kd.m_trophyDecorations.clear();
        for (int i = 0; i < m_trophies; ++i)
        {
            pm::GameObject& t = s.e.createObject("TestTrophy" + std::to_string(i), &shelf->transform());
            kd.m_trophyDecorations.emplace_back(t);
            trophyObjects.push_back(&t);
        }
    }

    std::vector<SlotSetup> m_slotSetups;
    int m_trophies = -1;
};

} // namespace shoptest
