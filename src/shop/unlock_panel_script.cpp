// The unlock panel's flow, step by step, and the press that pays.
#include "shop/unlock_panel_script.h"

#include <algorithm>
#include <string>

#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/shop_item_script.h"
#include "shop/shop_panel_script.h"

using pm::Prefs;
using scene_refs::playSfx;
using scene_refs::setActive;

namespace {

void setText(const pm::Ref<pm::Text>& label, const std::string& text)
{
    if (pm::Text* t = label.get()) t->setText(text);
}

} // namespace

void UnlockPanelScript::setScene(GameScene& scene)
{
    m_scene = scene;
}

void UnlockPanelScript::awake()
{
    // A scene handed over by setScene before this wins over the running one.
    if (!m_scene && GameScene::instance) m_scene = GameScene::instance.get();
}

GameScene* UnlockPanelScript::scene() const
{
    return m_scene.get();
}

void UnlockPanelScript::onEnable()
{
    if (GameScene* s = scene()) s->CustomHeaderInit("UNLOCK");
}

void UnlockPanelScript::onDisable()
{
    // A closed panel takes no press: one left over from the last unlock would pay again.
    m_canUnlock = false;
    if (GameScene* s = scene()) setActive(s->m_CustomHeader, false);
}

void UnlockPanelScript::update()
{
    if (!m_giftBoxRotate) return;
    // The angle is drawn anew each frame around zero, not added up, so the box shakes without
    // drifting.
    if (pm::GameObject* box = m_giftBoxObj.get())
        box->transform().setLocalRotation(
            pm::Quat::euler(0, 0, engine().random().range(-m_rotationRandom, m_rotationRandom)));
}

void UnlockPanelScript::TweenTopText()
{
    pm::Text* label = m_UnlockText.get();
    if (!label) return;
    pm::GameObject& o = label->gameObject();
    // A pulse cut short would leave the text at an in-between size, so it is stopped and the scale
    // put back to 1 first.
    pm::Tween::cancel(o);
    o.transform().setLocalScale({1, 1, 0});
    pm::Tween::scale(o.transform(), {1.15f, 1.15f, 0}, 0.2f)
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut)
        .pingPong()
        .loops(2);
}

// UnlockSequence and this method share m_canUnlock and the button's active state: the sequence
// opens the gate, and hiding the button here is what its wait looks for.
void UnlockPanelScript::ButtonCallback(int _getIndex)
{
    // Once paid the button is hidden, so no second press can pay again.
    if (_getIndex != 0 || !m_canUnlock || !scene_refs::isActiveSelf(m_unlockBtn)) return;
    GameScene* s = scene();
    if (!s) return;
    setActive(m_unlockBtn, false); // also lets the sequence go on
    if (s->m_unlockedItemsCount >= static_cast<int>(s->m_shopUnlockTuning.size()))
    {
        pm::Log::error("UnlockPanelScript: no price left for an unlock; nothing paid");
        return;
    }
    // The count of unlocks so far is the index of the next price, so it must be read before the
    // increment: with 3 items unlocked this is entry 3, the fourth price.
    const int price = s->m_shopUnlockTuning[static_cast<size_t>(s->m_unlockedItemsCount)];
    Prefs::SetInt(PrefKeys::ItemUnlocked.at(s->m_toUnlockIndex), 1);
    ++s->m_unlockedItemsCount;
    Prefs::SetInt(PrefKeys::ItemEquipped.at(m_currentUnlockIndex), 1);
    s->UpdateCoins(-price, false);
    // The shop may be closed, so the group is changed through the keys rather than the cells; the
    // cells read them when the panel is next shown.
    std::vector<int> others = s->getAffectedIndexes(m_currentUnlockIndex);
    // Left in the list, the new item would lose the 1 written to its equip key above.
    if (auto it = std::find(others.begin(), others.end(), m_currentUnlockIndex); it != others.end())
        others.erase(it);
    for (int id : others)
        Prefs::SetInt(PrefKeys::ItemEquipped.at(id), 0);
}

pm::Sequence UnlockPanelScript::UnlockSequence()
{
    GameScene* s = scene();
    if (!s) co_return;
    pm::GameObject* box = m_giftBoxObj.get();
    pm::Transform* boxT = box ? &box->transform() : nullptr;

    // 0. Set-up: every run starts from the same look.
    if (!m_isInit && boxT)
    {
        // Read only on the first run, before the box is moved to its start height; on later runs
        // it may stand anywhere along the drop.
        const pm::Vec3 p = boxT->localPosition();
        m_NormalGiftBoxPos = {p.x, p.y};
        m_isInit = true;
    }
    const bool priced = s->m_unlockedItemsCount < static_cast<int>(s->m_shopUnlockTuning.size());
    const int price = priced ? s->m_shopUnlockTuning[static_cast<size_t>(s->m_unlockedItemsCount)] : 0;
    setText(m_AmountTxt, std::to_string(price));
    playSfx(AudioEnum::snd_swoosh);
    setActive(m_giftBoxObj, true);
    setActive(m_UnlockConfetti, false);
    setActive(m_unlockBtn, false);
    m_rotationRandom = 8;
    m_canUnlock = false;
    m_giftBoxRotate = false;
    setActive(m_sunRays, false);
    setActive(m_unlockedItemImage, false);
    const int id = s->m_toUnlockIndex;
    m_currentUnlockIndex = id;
    // A copy, because the name is needed again seconds later at the reveal. An id outside the
    // catalogue gives an empty record instead of a read past the end.
    const ShopItemStruct record = id >= 0 && static_cast<size_t>(id) < s->m_shopItems.size()
                                      ? s->m_shopItems[static_cast<size_t>(id)]
                                      : ShopItemStruct{};
    if (pm::Image* image = m_unlockedItemImage.get())
    {
        image->setSprite(record.m_unlockedSprite);
        image->transform().setLocalScale({record.m_setScale, record.m_setScale, 0});
    }
    setText(m_UnlockText, "");
    if (boxT)
    {
        boxT->setLocalScale({1, 1, 0});
        boxT->setLocalRotation(pm::Quat::identity());
        boxT->setLocalPosition({0, 500, 0});
        // A drop left over from an earlier run would pull against the new one.
        pm::Tween::cancel(*box);
        pm::Tween::moveLocalY(*boxT, m_NormalGiftBoxPos.y, 0.8f).ease(pm::Ease::Bounce, pm::EaseDir::Out);
    }
    // As long as the drop, so the button appears when the box has landed.
    co_await pm::Wait::seconds(0.8f);

    // 1. The offer.
    playSfx(AudioEnum::snd_buttonDown);
    setActive(m_unlockBtn, true);
    setText(m_UnlockText, "Unlock new\nitem!");
    TweenTopText();
    co_await pm::Wait::seconds(0.2f);

    // 2. The press pays and hides the button; nothing else goes on from here.
    m_canUnlock = true;
    co_await pm::Wait::until([this] { return !scene_refs::isActiveSelf(m_unlockBtn); });
    // 3.
    co_await pm::Wait::endOfFrame();
    // The scene can go away during a wait, so the pointer is fetched again before it is used after
    // one.
    if (!(s = scene())) co_return;

    // 4. to 8. The charge: the box shakes, shrinks to half and grows back.
    playSfx(AudioEnum::snd_CharUnlock);
    setText(m_UnlockText, "");
    m_giftBoxRotate = true;
    co_await pm::Wait::seconds(0.2f);
    playSfx(AudioEnum::snd_EggCharge);
    co_await pm::Wait::seconds(0.2f);
    // The shrink takes 1 second and the next two waits add up to 1.6, so the box rests at half
    // size for about 0.6 seconds before it grows. The wider shake starts at 0.6, still during the
    // shrink.
    if (boxT) pm::Tween::scale(*boxT, {0.5f, 0.5f, 0}, 1.0f).ease(pm::Ease::Quad, pm::EaseDir::InOut);
    co_await pm::Wait::seconds(0.6f);
    m_rotationRandom = 11;
    co_await pm::Wait::seconds(1.0f);
    if (boxT) pm::Tween::scale(*boxT, {1, 1, 0}, 0.3f).ease(pm::Ease::Quint, pm::EaseDir::Out);
    co_await pm::Wait::seconds(0.375f);

    // 9. The burst behind the white flash.
    if (!(s = scene())) co_return;
    KD_GameScene* egg = s->eggController();
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->StopSFX(AudioEnum::snd_EggCharge);
    playSfx(AudioEnum::snd_jab);
    // Without this, update would turn the box again on the next frame after it is set straight.
    m_giftBoxRotate = false;
    if (boxT) boxT->setLocalRotation(pm::Quat::identity());
    if (egg) setActive(egg->m_whiteScreen, true);
    co_await pm::Wait::seconds(0.5f);

    // 10. The reveal.
    if (!(s = scene())) co_return;
    playSfx(AudioEnum::snd_WinJingle);
    setActive(m_UnlockConfetti, true);
    setActive(m_sunRays, true);
    setText(m_UnlockText, "Unlocked\n" + record.m_itemName + "!");
    egg = s->eggController();
    if (egg) setActive(egg->m_whiteScreen, false);
    // The box goes and the item's picture comes in the same step as the flash ends, so the swap
    // itself isn't seen.
    setActive(m_giftBoxObj, false);
    setActive(m_unlockedItemImage, true);
    co_await pm::Wait::seconds(5.0f);

    // 11. The hand-over: taps resume, the shop opens with the new item ON.
    if (!(s = scene())) co_return;
    playSfx(AudioEnum::snd_buttonDown);
    egg = s->eggController();
    if (egg) egg->setCanCrack(true);
    // Activating the panel refreshes its cells from the keys, so this comes before the calls on
    // them. forceEnable then repeats the equip state ButtonCallback stored and switches the
    // group's other cells off.
    setActive(s->m_shopPanel, true);
    if (ShopPanelScript* shop = s->m_shopPanel.get())
    {
        if (ShopItemScript* cell = shop->cellAt(m_currentUnlockIndex)) cell->forceEnable(true);
        shop->showCell(m_currentUnlockIndex);
    }
    gameObject().setActive(false); // ends this sequence at its next wait; it waits no more
    // Hiding this panel hid the header bar; the shop keeps its own.
    if (scene_refs::isActiveSelf(s->m_shopPanel)) s->CustomHeaderInit("SHOP");
}
