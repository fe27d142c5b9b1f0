// The shop panel and its cells: one cell per item at its id, the locked and unlocked looks
// with their colours, the switch and the equip groups, and what showing and hiding the
// panel does to the header and the egg scene.
#include <gtest/gtest.h>

#include "shop_fixture.h"

namespace shoptest {
namespace {

pm::Color hex(const char* digits)
{
    return GameScene::getHexColor(digits);
}

class ShopPanel : public ShopScreen
{};

TEST_F(ShopPanel, ThereIsOneCellPerItemAtItsIdAndTheTemplateStaysHidden)
{
    buildShop({.shopItems = 4});
    ASSERT_EQ(shop->m_ShopItemsList.size(), 4u);
    for (int id = 0; id < 4; ++id)
    {
        EXPECT_EQ(cell(id).m_itemId, id);
        EXPECT_EQ(cell(id).m_itemName, "Item " + std::to_string(id));
        EXPECT_EQ(cell(id).m_ShopPanel.get(), shop);
        EXPECT_TRUE(cell(id).gameObject().activeSelf());
        // Each cell's parts are its own copies, not the template's.
        EXPECT_NE(cell(id).m_IconImage.get(),
                  shop->m_ShopItemRef->getComponent<ShopItemScript>()->m_IconImage.get());
    }
    EXPECT_FALSE(shop->m_ShopItemRef->activeSelf());
    EXPECT_EQ(shop->cellAt(4), nullptr);
    EXPECT_EQ(shop->cellAt(-1), nullptr);
}

TEST_F(ShopPanel, LockedAndUnlockedCellsShowTheirLookWithTheExactColours)
{
    buildShop({.shopItems = 3});
    unlockInStore(1, false);
    unlockInStore(2, true);
    // A picture of the unlocked look only (the egg in front of a backdrop) follows the state.
    pm::GameObject& lockedExtra = engine.createObject("LockedExtra");
    pm::GameObject& unlockedExtra = engine.createObject("UnlockedExtra");
    unlockedExtra.setActive(false);
    cell(0).m_shownWhenUnlocked.emplace_back(lockedExtra);
    cell(2).m_shownWhenUnlocked.emplace_back(unlockedExtra);
    openShop();
    EXPECT_FALSE(lockedExtra.activeSelf());
    EXPECT_TRUE(unlockedExtra.activeSelf());
    struct Look
    {
        int id;
        std::string sprite, name, label;
        pm::Color tint;
        float scale, switchAlpha;
        pm::Color back, shadow;
    };
    const Look looks[] = {
        {0, "locked", "", "", hex("FF7676FF"), 1.0f, 0.0f, {}, {}},
        {1, "item1", "Item 1", "OFF", pm::Color{1, 1, 1, 1}, 0.6f, 1.0f, hex("FF7676FF"), hex("F24E5DFF")},
        {2, "item2", "Item 2", "ON", pm::Color{1, 1, 1, 1}, 0.7f, 1.0f, hex("5FC67AFF"), hex("51B063FF")},
    };
    for (const Look& look : looks)
    {
        SCOPED_TRACE(look.id);
        ShopItemScript& c = cell(look.id);
        EXPECT_EQ(nameOf(c.m_IconImage->sprite()), look.sprite);
        EXPECT_EQ(c.m_IconImage->color(), look.tint);
        EXPECT_EQ(c.m_itemNameText->text(), look.name);
        EXPECT_FLOAT_EQ(c.m_IconImage->transform().localScale().x, look.scale);
        EXPECT_FLOAT_EQ(c.m_IconImage->transform().localScale().y, look.scale);
        const pm::CanvasGroup& group = *c.m_EquipButtonCanvasGroup;
        EXPECT_EQ(group.alpha(), look.switchAlpha);
        EXPECT_EQ(group.interactable(), look.switchAlpha > 0);
        EXPECT_EQ(group.blocksRaycasts(), look.switchAlpha > 0);
        if (look.switchAlpha == 0) continue; // a locked switch keeps whatever it showed
        EXPECT_EQ(c.m_equipStatusTxt->text(), look.label);
        EXPECT_EQ(c.m_equipImage->color(), look.back);
        EXPECT_EQ(c.m_equipStatusShadow->effectColor(), look.shadow);
    }
}

TEST_F(ShopPanel, SwitchingAnItemOnSwitchesTheRestOfItsFirstGroupOff)
{
    const std::vector<ShopItemIndexToggler> groups{{"Hats", {0, 1, 2}}, {"Also", {2, 3}}};
    buildShop({.shopItems = 6, .groups = groups});
    for (int id = 0; id < 6; ++id)
        unlockInStore(id, id != 0);
    openShop();

    cell(0).toggleEquip(); // on: 1 and 2 go off; 3 is in a later group that lists 2, untouched
    EXPECT_TRUE(equipped(0));
    EXPECT_FALSE(equipped(1));
    EXPECT_FALSE(equipped(2));
    EXPECT_TRUE(equipped(3));
    EXPECT_EQ(switchText(0), "ON");
    EXPECT_EQ(switchText(1), "OFF");
    EXPECT_EQ(switchText(2), "OFF");
    EXPECT_EQ(audio().playCount("snd_buttonDown"), 1);

    cell(0).toggleEquip(); // off again: nobody comes back on
    for (int id : {0, 1, 2})
        EXPECT_FALSE(equipped(id)) << id;

    cell(2).toggleEquip(); // governed by "Hats", the first group that lists it: 3 stays on
    EXPECT_TRUE(equipped(2));
    EXPECT_TRUE(equipped(3));

    // Ungrouped items combine freely.
    EXPECT_TRUE(scene->getAffectedIndexes(4).empty());
    cell(4).toggleEquip();
    cell(5).toggleEquip();
    EXPECT_FALSE(equipped(4));
    EXPECT_FALSE(equipped(5));
    cell(4).toggleEquip();
    cell(5).toggleEquip();
    EXPECT_TRUE(equipped(4));
    EXPECT_TRUE(equipped(5));
}

TEST_F(ShopPanel, TheGroupLookupHandsOutACopyOfTheFirstGroupListingTheItem)
{
    const std::vector<ShopItemIndexToggler> groups{{"A", {3, 1}}, {"B", {1, 2}}};
    buildShop({.shopItems = 4, .groups = groups});
    std::vector<int> got = scene->getAffectedIndexes(1);
    EXPECT_EQ(got, (std::vector<int>{3, 1}));
    got.push_back(9);
    EXPECT_EQ(scene->getAffectedIndexes(1), (std::vector<int>{3, 1}));
    EXPECT_EQ(scene->getAffectedIndexes(2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(scene->getAffectedIndexes(0).empty());
}

TEST_F(ShopPanel, ShowingSetsTheHeaderAndHidingDressesTheEggOnlyThen)
{
    buildShop({.shopItems = 2}, {{"Head", {0, 1}}});
    unlockInStore(0);
    unlockInStore(1);
    const int before = decorationRefreshes;
    openShop();
    ASSERT_FALSE(headerTexts.empty());
    EXPECT_EQ(headerTexts.back(), "SHOP");
    cell(1).toggleEquip();
    engine.step();
    EXPECT_FALSE(slots[0]->gameObject().activeSelf()) << "the egg changes only when the shop closes";
    EXPECT_EQ(decorationRefreshes, before);

    closeShop();
    EXPECT_FALSE(shopPanel->activeSelf());
    EXPECT_EQ(decorationRefreshes, before + 1);
    EXPECT_TRUE(slots[0]->gameObject().activeSelf());
    EXPECT_EQ(nameOf(slots[0]->m_SpriteRenderer->sprite()), "item1");
}

TEST_F(ShopPanel, TheBackKeyClosesItLikeTheCloseButton)
{
    buildShop({.shopItems = 2}, {{"Head", {0, 1}}});
    unlockInStore(0);
    openShop();
    cell(0).toggleEquip();
    const int sounds = audio().playCount("snd_buttonDown");
    pressBack();
    EXPECT_FALSE(shopPanel->activeSelf());
    EXPECT_EQ(audio().playCount("snd_buttonDown"), sounds + 1);
    EXPECT_TRUE(slots[0]->gameObject().activeSelf());
    EXPECT_EQ(nameOf(slots[0]->m_SpriteRenderer->sprite()), "item0");
    shop->ButtonCallback(1); // other indexes do nothing
    EXPECT_EQ(audio().playCount("snd_buttonDown"), sounds + 1);
}

TEST_F(ShopPanel, TheShopButtonOpensItOnlyWhileTheEggTakesTaps)
{
    buildShop({.prices = {5}, .shopItems = 2});
    scene->UpdateCoins(5, false);
    startUnlock(); // the unlock holds the taps
    scene->GameButtonCallback(0);
    engine.step();
    EXPECT_FALSE(shopPanel->activeSelf());
}

} // namespace
} // namespace shoptest
