// The shop scene's set-up, selection and leaving.
#include "charshop/shop_scene.h"

#include "charshop/char_shop_rules.h"
#include "charshop/play_clip.h"
#include "core/pref_keys.h"
#include "core/z_audio_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using scene_refs::objectOf;
using scene_refs::setActive;

using charshop::playClip;

// Remembers where the list rests before SetupScene ever moves it. The slide in SetupScene is
// computed from this stored position, not from wherever the list happens to be, so opening the
// shop again in the middle of a slide does not make it drift.
void ShopScene::awake()
{
    instance = this;
    currentUnlockedBird = pm::Prefs::GetInt(PrefKeys::currentUnlockedBird.text, 0);
    if (pm::RectTransform* list = m_objectShopContainer.get())
    {
        const pm::Vec2 p = list->anchoredPosition();
        m_NormalShopListPos = {p.x, p.y, 0};
    }
}

void ShopScene::onDestroy()
{
    // Cleared only while it still points here, so a scene that has since registered itself keeps
    // its place.
    if (instance == this) instance = nullptr;
}

// Text, colour and badge change together, so the rarity line and the badge behind it always
// describe the same character. Without the label the badge is left as it was.
void ShopScene::setRarity(int rarity)
{
    pm::Text* label = m_textRarity.get();
    if (!label) return;
    const charshop::RarityLabel r = charshop::rarityLabel(rarity);
    label->setColor(r.colour);
    label->setText(r.text);
    showBadge(rarity);
}

// Rarity 1 shows the rare badge and 2 the epic one; any other value hides the badge, which is why
// callers pass 0 to clear it. The sprite is set even then, but on a hidden object.
void ShopScene::showBadge(int rarity)
{
    pm::Image* badge = m_imageRarityBadge.get();
    if (!badge) return;
    badge->gameObject().setActive(rarity == 1 || rarity == 2);
    badge->setSprite(rarity == 2 ? m_spriteEpic : m_spriteRare);
}

// Dresses the whole shop for one of two modes: true opens the browse list, false the gift-box
// view. The buttons are refreshed in both, so the list is already up to date when the mode
// changes. Each reference is tested before use, and with no GameScene the selection falls back to
// 0 and the price to 0.
void ShopScene::SetupScene(bool p_isUnlock)
{
    GameScene* scene = GameScene::instance.get();
    // The gift-box mode leaves the title pulsing without end, so every set-up first stops that
    // tween and restores the scale.
    if (pm::Text* title = m_textName.get())
    {
        title->gameObject().transform().setLocalScale({1, 1, 1});
        pm::Tween::cancel(title->gameObject());
    }
    const int sel = scene ? scene->GetCurrentSelectedBird() : 0;
    // The list has two scroll positions: characters 0 to 11 use the upper one, and from 12 on it
    // is moved to y 217.81 so the selected button's part of the list comes up.
    if (pm::GameObject* scroll = objectOf(m_objectScroll))
        scroll->transform().setLocalPosition({-1, sel > 11 ? 217.81f : -0.0673768f, 7});
    if (pm::Text* price = m_textButtonPrice.get())
        price->setText(std::to_string(scene ? scene->GetCurrentShopPrice() : 0));
    setActive(m_objectFlash, false);

    // The index in m_listButtons is the character id, and the same index is used for
    // m_listShopBirds and the portraits, so the three lists must keep the same order.
    for (size_t i = 0; i < m_listButtons.size(); ++i)
    {
        ZShopButton* button = m_listButtons[i].get();
        if (!button) continue;
        const int id = static_cast<int>(i);
        const bool owned = GameScene::isBirdOwned(id);
        setActive(button->m_imageButtonOverlay, !owned);
        setActive(button->m_textLabel, !owned);
        if (pm::Image* face = button->m_imageButtonImage.get())
        {
            // An owned character that is not selected shares its tint with the locked ones; the
            // sprite tells the two apart.
            face->setSprite(owned ? m_spriteUnlocked : m_spriteLocked);
            face->setColor(owned && id == sel ? m_colorBird : m_colorNotbought);
        }
        // The bird list may be shorter than the button list, so the index is checked before the
        // rarity is read.
        if (owned && id == sel && scene && static_cast<size_t>(id) < scene->m_listShopBirds.size())
            setRarity(scene->m_listShopBirds[i].rarity);
        if (pm::Image* portrait = button->m_imageCharacterPortrait.get();
            portrait && scene && i < scene->m_listShopBirds.size())
            portrait->setSprite(scene_refs::spriteAt(m_portraits, id));
    }

    if (p_isUnlock)
    {
        setActive(m_objectButtonUnlock, false);
        setActive(m_objectButton, true);
        if (pm::RectTransform* list = m_objectShopContainer.get())
        {
            list->gameObject().setActive(true);
            // A slide still running from an earlier opening would keep writing the position
            // alongside the new one, so it is cancelled before the list is put 60 below its rest.
            pm::Tween::cancel(list->gameObject());
            list->setAnchoredPosition({m_NormalShopListPos.x, m_NormalShopListPos.y - 60});
            // Up to its resting place (the anchored position, which is what the list keeps).
            const pm::Vec2 rest{m_NormalShopListPos.x, m_NormalShopListPos.y};
            // The tween carries only the offset. With a resting y of 100 the list starts at 40
            // (offset -60) and ends at exactly 100 (offset 0) after 0.3 s.
            pm::Tween::value(list->gameObject(), -60, 0, 0.3f,
                             [ref = pm::Ref<pm::RectTransform>(*list), rest](float dy) {
                                 if (pm::RectTransform* r = ref.get())
                                     r->setAnchoredPosition({rest.x, rest.y + dy});
                             })
                .ease(pm::Ease::Cubic, pm::EaseDir::Out);
        }
    }
    else
    {
        setActive(m_objectButton, false);
        // The box is offered only while the unlock order has a character left.
        setActive(m_objectButtonUnlock, hasNextUnlock());
        if (pm::RectTransform* list = m_objectShopContainer.get()) list->gameObject().setActive(false);
        if (pm::Text* rarity = m_textRarity.get()) rarity->setText("");
        showBadge(0);
        if (pm::Text* title = m_textName.get())
        {
            title->setText(hasNextUnlock() ? "UNLOCK\nNEW GIFT!" : "ALL GIFTS\nOPENED!");
            pm::Transform& t = title->gameObject().transform();
            t.setLocalScale({1, 1, 1});
            // Grows to 1.1 in a second and shrinks back in the next, for ever; the cancel at the
            // top of the next set-up ends it.
            pm::Tween::scale(t, {1.1f, 1.1f, 1.1f}, 1.0f)
                .ease(pm::Ease::Cubic, pm::EaseDir::InOut)
                .pingPong()
                .loops(-1);
            title->gameObject().setActive(true);
        }
        boxObject = scene ? scene->m_objectBox : pm::Ref<pm::GameObject>();
        // A box already opening is left to finish (a set-up from the second line, say).
        if (pm::GameObject* box = m_ceremony ? nullptr : boxObject.get())
        {
            // The box stands ready whenever the order has a character left, however the
            // gift-box mode was reached (the popup's close button too).
            box->setActive(hasNextUnlock());
            // Spin adds to m_boxAngle and Swell adds to the current scale, so both must start from
            // known values: angle 0 and scale 120. Old tweens go first, or they would overwrite
            // these.
            pm::Tween::cancel(*box);
            m_boxAngle = 0;
            box->transform().setLocalEulerAngles({0, 0, 0});
            box->transform().setLocalScale({120, 120, 120});
        }
        playClip(m_audioFall);
    }
    // Both modes hide the score and main roots; Back shows them again.
    if (scene)
    {
        setActive(scene->m_rootUIScore, false);
        setActive(scene->m_rootUIBestScore, false);
        setActive(scene->m_rootMain, false);
    }
}

// Repaints the faces after a change of selection without a full set-up. Locked buttons are passed
// over because their tint does not depend on the selection, and sprites and portraits stay as
// SetupScene left them.
void ShopScene::SelectBird()
{
    const GameScene* scene = GameScene::instance.get();
    const int sel = scene ? scene->GetCurrentSelectedBird() : 0;
    for (size_t i = 0; i < m_listButtons.size(); ++i)
    {
        const int id = static_cast<int>(i);
        if (!GameScene::isBirdOwned(id)) continue;
        ZShopButton* button = m_listButtons[i].get();
        pm::Image* face = button ? button->m_imageButtonImage.get() : nullptr;
        if (!face) continue;
        face->setColor(id == sel ? m_colorBird : m_colorNotbought);
        if (id == sel && scene && i < scene->m_listShopBirds.size())
            setRarity(scene->m_listShopBirds[i].rarity);
    }
}

// Closes the shop and gives the screen back to the game. The shop itself closes even without a
// GameScene; the score roots, the state and the level need one. The state is IDLE before
// SetupLevel runs.
void ShopScene::Back()
{
    if (pm::ParticleSystem* p = m_particleCelebrate.get()) p->gameObject().setActive(false);
    gameObject().setActive(false);
    playClip(m_audioButton);
    GameScene* scene = GameScene::instance.get();
    if (!scene) return;
    setActive(scene->m_rootUIScore, true);
    setActive(scene->m_rootUIBestScore, true);
    setActive(scene->m_rootMain, true);
    scene->leaveShopView();
    scene->m_eState = GAME_STATE::IDLE;
    scene->SetupLevel();
}
