// A shop cell's looks and its switch.
#include "shop/shop_item_script.h"

#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "shop/shop_panel_script.h"

using pm::Prefs;

std::string ShopItemScript::EquippedPrefs() const
{
    return PrefKeys::ItemEquipped.at(m_itemId);
}

// A key that was never written reads 0, so an item starts locked.
bool ShopItemScript::isUnlocked() const
{
    return Prefs::GetInt(PrefKeys::ItemUnlocked.at(m_itemId), 0) == 1;
}

bool ShopItemScript::isEquipped() const
{
    return Prefs::GetInt(EquippedPrefs(), 0) == 1;
}

// The switch's object stays active and only its group changes. Alpha alone would leave an
// invisible switch that still takes touches, hence the other two calls.
void ShopItemScript::setEquipButtonEnabled(bool enabled)
{
    pm::CanvasGroup* group = m_EquipButtonCanvasGroup.get();
    if (!group) return;
    group->setAlpha(enabled ? 1.0f : 0.0f);
    group->setInteractable(enabled);
    group->setBlocksRaycasts(enabled);
}

void ShopItemScript::RefreshItem()
{
    const bool u = isUnlocked();
    if (pm::Image* icon = m_IconImage.get())
    {
        icon->setSprite(m_iconSprites[u ? 1 : 0]);
        icon->setColor(u ? pm::Color{1, 1, 1, 1} : GameScene::getHexColor(kLockedTint));
        // The catalogue scale belongs to the item's picture; the padlock is drawn at 1.
        const float s = u ? m_boughtScale : 1.0f;
        const pm::Vec3 was = icon->transform().localScale();
        icon->transform().setLocalScale({s, s, was.z});
    }
    if (pm::Text* name = m_itemNameText.get()) name->setText(u ? m_itemName : std::string());
    for (const pm::Ref<pm::GameObject>& extra : m_shownWhenUnlocked)
        scene_refs::setActive(extra, u);
    setEquipButtonEnabled(u);
    // A locked cell's switch is invisible, so its label and colours can wait until the unlock.
    if (u) refreshEquipButton();
}

void ShopItemScript::refreshEquipButton()
{
    const bool e = isEquipped();
    if (pm::Text* label = m_equipStatusTxt.get()) label->setText(e ? "ON" : "OFF");
    if (pm::Image* back = m_equipImage.get())
        back->setColor(GameScene::getHexColor(e ? kOnColor : kOffColor));
    if (pm::Shadow* shadow = m_equipStatusShadow.get())
        shadow->setEffectColor(GameScene::getHexColor(e ? kOnShadow : kOffShadow));
}

void ShopItemScript::toggleEquip()
{
    scene_refs::playSfx(AudioEnum::snd_buttonDown);
    // Any stored value other than 1 counts as off, the same reading as in isEquipped.
    const bool nowOn = Prefs::GetInt(EquippedPrefs(), 0) != 1;
    Prefs::SetInt(EquippedPrefs(), nowOn ? 1 : 0);
    // The panel calls forceEnable(false) on the other cells of the group. Switching off never
    // calls the panel, so the two can't call each other without end.
    if (nowOn)
        if (ShopPanelScript* panel = m_ShopPanel.get()) panel->itemEnableToggle(m_itemId);
    refreshEquipButton();
}

void ShopItemScript::forceEnable(bool _toEnable)
{
    // The key is written even when it already holds the value, and the unlock state isn't checked
    // here.
    Prefs::SetInt(EquippedPrefs(), _toEnable ? 1 : 0);
    if (_toEnable)
        if (ShopPanelScript* panel = m_ShopPanel.get()) panel->itemEnableToggle(m_itemId);
    refreshEquipButton();
}

// Fills in the unlocked look whatever the keys say. RefreshItem must follow to show the padlock on
// a locked item; the panel does that whenever it is shown.
void ShopItemScript::InitiateNewShopItem(int _getID, const ShopItemStruct& _getData)
{
    m_itemId = _getID;
    m_itemName = _getData.m_itemName;
    if (pm::Text* name = m_itemNameText.get()) name->setText(m_itemName);
    m_boughtScale = _getData.m_setScale;
    m_iconSprites = {m_notBoughtSprite, _getData.m_unlockedSprite};
    if (pm::Image* icon = m_IconImage.get())
    {
        const pm::Vec3 was = icon->transform().localScale();
        icon->transform().setLocalScale({m_boughtScale, m_boughtScale, was.z});
        icon->setSprite(_getData.m_unlockedSprite);
    }
}
