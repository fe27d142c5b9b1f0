// The egg screen of the gameplay tests with the shop's parts added: a catalogue with named
// pictures, the shop panel's cells built from a template cell, the unlock panel's box,
// texts, button and effects, and decoration slots, shelf and trophies on the egg scene.
#pragma once

#include <string>
#include <vector>

#include "gameplay/kd_egg_fixture.h"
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
    // Builds the egg screen, then the shop's cells, the unlock panel's parts and the slots.
    void buildShop(eggtest::EggSetup setup, const std::vector<SlotSetup>& slotSetups = {}, int trophies = 0)
    {
        build(setup);
        for (size_t i = 0; i < scene->m_shopItems.size(); ++i)
        {
            ShopItemStruct& item = scene->m_shopItems[i];
            item.m_itemName = "Item " + std::to_string(i);
            item.m_unlockedSprite = makeSprite("item" + std::to_string(i));
            item.m_setScale = 0.5f + 0.1f * static_cast<float>(i);
        }
        scene->links.setHeaderText = [this](const std::string& text) { headerTexts.push_back(text); };
        shop = pm::gameObjectOf(scene->m_shopPanel)->getComponent<ShopPanelScript>();
        buildCells();
        buildUnlockParts();
        buildSlots(slotSetups, trophies);
        scene->links.closeShop = [this] { shop->ButtonCallback(0); };
        egg->RefreshDecorations(); // as the level set-up did before these parts were there
        engine.step();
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

private:
    pm::RectTransform& child(const char* name, pm::Transform& parent)
    {
        pm::GameObject& o = engine.createObject(name, &parent);
        auto& rt = o.addComponent<pm::RectTransform>();
        rt.setSizeDelta({100, 100});
        return rt;
    }

    void buildCells()
    {
        pm::Transform& panel = shopPanel->transform();
        pm::RectTransform& list = child("List", panel);
        pm::RectTransform& templ = child("Cell", panel);
        auto& script = templ.gameObject().addComponent<ShopItemScript>();
        script.m_notBoughtSprite = makeSprite("locked");
        script.m_IconImage = child("Icon", templ).gameObject().addComponent<pm::Image>();
        script.m_itemNameText = child("Name", templ).gameObject().addComponent<pm::Text>();
        pm::RectTransform& sw = child("Switch", templ);
        script.m_EquipButtonCanvasGroup = sw.gameObject().addComponent<pm::CanvasGroup>();
        script.m_equipImage = sw.gameObject().addComponent<pm::Image>();
        pm::RectTransform& label = child("Status", sw);
        script.m_equipStatusTxt = label.gameObject().addComponent<pm::Text>();
        script.m_equipStatusShadow = label.gameObject().addComponent<pm::Shadow>();
        shop->m_ShopItemRef = templ.gameObject();
        shop->m_ShopItemsRect = list;
        shop->Editor_InitiateShopItems(*scene);
    }

    void buildUnlockParts()
    {
        pm::Transform& panel = unlockPanel->transform();
        unlockText = &child("UnlockText", panel).gameObject().addComponent<pm::Text>();
        amountText = &child("AmountText", panel).gameObject().addComponent<pm::Text>();
        itemImage = &child("Item", panel).gameObject().addComponent<pm::Image>();
        confetti = &child("Confetti", panel).gameObject();
        rays = &child("SunRays", panel).gameObject();
        pm::RectTransform& box = child("GiftBox", panel);
        box.setLocalPosition({35, 60, 0}); // its rest place; each run starts it at x 0
        giftBox = &box.gameObject();
        unlockButton = &child("UnlockButton", panel).gameObject();
        unlockScript->m_UnlockText = *unlockText;
        unlockScript->m_AmountTxt = *amountText;
        unlockScript->m_unlockedItemImage = *itemImage;
        unlockScript->m_UnlockConfetti = *confetti;
        unlockScript->m_sunRays = *rays;
        unlockScript->m_giftBoxObj = *giftBox;
        unlockScript->m_unlockBtn = *unlockButton;
    }

    void buildSlots(const std::vector<SlotSetup>& setups, int trophies)
    {
        for (const SlotSetup& setup : setups)
        {
            pm::GameObject& o = engine.createObject(setup.name, &eggMain->transform());
            o.addComponent<pm::SpriteRenderer>();
            auto& slot = o.addComponent<DecorationItem>();
            slot.Reset();
            slot.m_indexChecks = setup.indexChecks;
            egg->m_DecorationItems.emplace_back(slot);
            slots.push_back(&slot);
        }
        shelf = &engine.createObject("Shelf", &eggMain->transform());
        egg->m_trophyTable = *shelf;
        for (int i = 0; i < trophies; ++i)
        {
            pm::GameObject& t = engine.createObject("Trophy" + std::to_string(i), &shelf->transform());
            egg->m_trophyDecorations.emplace_back(t);
            trophyObjects.push_back(&t);
        }
        scene->links.refreshDecorationItems = [this] {
            ++decorationRefreshes;
            for (DecorationItem* slot : slots)
                slot->Refresh(scene->m_shopItems);
        };
    }

public:
    int decorationRefreshes = 0;
};

} // namespace shoptest
