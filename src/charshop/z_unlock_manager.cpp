// The unlock popup's opening, reveal, play and close.
#include "charshop/z_unlock_manager.h"

#include "charshop/play_clip.h"
#include "core/pref_keys.h"
#include "core/z_audio_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using charshop::playClip;
using scene_refs::objectOf;
using scene_refs::setActive;

namespace {

// A text that is not set is passed over, so the popup's steps need no checks of their own.
void setText(const pm::Ref<pm::Text>& ref, const std::string& text)
{
    if (pm::Text* t = ref.get()) t->setText(text);
}

// A pulse to `to` on every axis and back, 0.2 s each way.
void pulse(pm::Transform& t, float to)
{
    // An earlier tween on the same object would fight over the scale, so it goes first. The two
    // loops are one way there and one way back, which ends the pulse at the scale it started from.
    pm::Tween::cancel(t.gameObject());
    pm::Tween::scale(t, {to, to, to}, 0.2f).ease(pm::Ease::Cubic, pm::EaseDir::InOut).pingPong().loops(2);
}

} // namespace

void ZUnlockManager::start()
{
    // The character the player starts with (position 0 of the unlock order, selected from
    // the start) is owned from the first run on, so the shop shows it open and the popup
    // never offers it.
    const GameScene* scene = GameScene::instance.get();
    // Without a scene or an unlock order, character 0 is taken as the first.
    const int first = scene && !scene->m_listToRandomUnlock.empty() ? scene->m_listToRandomUnlock.front() : 0;
    // Written only when missing. If the value were not kept, the next start would find the
    // character unowned and write it again.
    if (!GameScene::isBirdOwned(first)) pm::Prefs::SetInt(PrefKeys::birdbought.at(first), 1);
}

void ZUnlockManager::update()
{
    if (engine().input().getKeyDown(pm::Key::P)) ShowUnlock(1, 1);
}

// Opens the offer and undoes what an earlier run left behind: the reveal's scale, the faded gift
// and background, and the play and share buttons. p_itemId is kept for the later steps, while
// p_price is only shown; the purchase is made by id in UnlockBirdAnim.
void ZUnlockManager::ShowUnlock(int p_itemId, int p_price)
{
    if (pm::Text* title = m_textPaninda.get())
        if (auto* rect = dynamic_cast<pm::RectTransform*>(&title->gameObject().transform()))
            rect->setAnchoredPosition({0, -117});
    pm::Image* gift = m_objectGift.get();
    if (gift) gift->setColor(pm::Color::white());
    if (pm::GameObject* reveal = objectOf(m_rootUnlockObject))
    {
        // A reveal still growing from the last time would overwrite the zero scale, so it is
        // stopped first.
        pm::Tween::cancel(*reveal);
        reveal->transform().setLocalScale({0, 0, 0});
    }
    setActive(m_objectShareUnlock, false);
    if (gift)
    {
        pm::Tween::cancel(gift->gameObject());
        // The gift starts at height 80 and, once the popup is active, drops to 20 with a bounce in
        // half a second.
        gift->gameObject().transform().setLocalPosition({0, 80, 0});
    }
    // The play button faded the background out; a later opening shows it again.
    if (pm::Image* back = m_unlockBackgroundImage.get())
    {
        // The fade started by PlayFromUnlock lasts 0.2 s and could still be running; it must stop
        // before the alpha is set back.
        pm::Tween::cancel(back->gameObject());
        back->setColor(back->color().withAlpha(m_backgroundAlpha));
    }
    setActive(m_rootUnlock, true);
    if (gift)
        pm::Tween::moveLocal(gift->gameObject().transform(), {0, 20, 0}, 0.5f)
            .ease(pm::Ease::Bounce, pm::EaseDir::Out);
    setText(m_textUnlockText, std::to_string(p_price) + " FLIPS");
    setActive(m_objectUnlockPlayButton, false);
    setText(m_textPaninda, "UNLOCK NOW!");
    setText(m_textItemUnlocked, "");
    // This button also serves as the popup's state: while it is active the offer is still open,
    // and BackKey reads it that way.
    setActive(m_objectPanindaButton, true);
    playClip(m_audioButton);
    m_itemId = p_itemId;
    playClip(m_audioSwoosh);
}

// Only switches pictures and buys nothing: all children are hidden, then the one whose index
// equals the id is shown. An id outside the range leaves all of them hidden.
void ZUnlockManager::BuyBirdFromScreen(int p_itemId)
{
    pm::GameObject* root = objectOf(m_rootUnlockObject);
    if (!root) return;
    pm::Transform& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i)
        t.getChild(i)->gameObject().setActive(false);
    if (p_itemId >= 0 && p_itemId < t.childCount()) t.getChild(p_itemId)->gameObject().setActive(true);
}

// Takes the offer: the gift fades, the purchase is confirmed and the character grows into view.
// The title, sounds and play button follow from callbacks, which test that the popup still exists.
void ZUnlockManager::UnlockBirdAnim()
{
    BuyBirdFromScreen(m_itemId);
    pm::Image* gift = m_objectGift.get();
    if (gift)
    {
        gift->setColor(pm::Color::white());
        pm::Tween::alpha(*gift, 0, 0.75f);
    }
    pm::GameObject* reveal = objectOf(m_rootUnlockObject);
    if (reveal) reveal->setActive(true);
    setText(m_textPaninda, "");
    // Hiding the button takes away the second press and tells BackKey that the offer has been
    // taken.
    setActive(m_objectPanindaButton, false);
    playClip(m_audioButton);
    // The purchase comes before the animation and does not depend on it: with no reveal object the
    // character is still bought, and only the show below is left out.
    if (GameScene* scene = GameScene::instance.get()) scene->ConfirmBirdPurchase(m_itemId);
    if (!reveal) return;

    pm::Tween::cancel(*reveal);
    pm::Tween::scale(reveal->transform(), {40, 40, 40}, 1.5f)
        .ease(pm::Ease::Expo, pm::EaseDir::Out)
        .onComplete([this, self = pm::Ref<ZUnlockManager>(*this)] {
            if (!self) return;
            setText(m_textPaninda, "UNLOCKED!");
            if (pm::Text* title = m_textPaninda.get()) pulse(title->gameObject().transform(), 0.7f);
            playClip(m_audioButton);
            playClip(m_audioSuccess);
            playClip(m_audioWinSpacey);
            // Switched off and on again, so an effect already active from before gets a fresh
            // activation.
            setActive(m_objectCelebrationParticle, false);
            setActive(m_objectCelebrationParticle, true);
            pm::Tween::delayedCall(gameObject(), 3.0f, [this, self] {
                if (!self) return;
                if (pm::GameObject* playButton = objectOf(m_objectUnlockPlayButton))
                {
                    playButton->setActive(true);
                    pulse(playButton->transform(), 0.18f);
                }
                setActive(m_objectShareUnlock, true);
                playClip(m_audioButton);
            });
        });
}

// Closes the popup and returns to play with the new character selected. The score and main roots
// are shown again here, and the state becomes IDLE only after UseBird. The background fades to
// nothing, which ShowUnlock makes good at the next opening.
void ZUnlockManager::PlayFromUnlock()
{
    setActive(m_rootUnlockObject, false);
    setActive(m_rootUnlock, false);
    setActive(m_objectCelebrationParticle, false);
    GameScene* scene = GameScene::instance.get();
    if (scene)
    {
        setActive(scene->m_rootUIScore, true);
        setActive(scene->m_rootUIBestScore, true);
        setActive(scene->m_rootMain, true);
    }
    if (pm::Image* back = m_unlockBackgroundImage.get()) pm::Tween::alpha(*back, 0, 0.2f);
    if (scene) scene->UseBird(m_itemId);
    playClip(m_audioButton);
    if (scene)
    {
        setActive(scene->m_objectChangeModeBtn, true);
        scene->m_eState = GAME_STATE::IDLE;
    }
}

// Declines the offer and goes to the shop's gift-box view, unlike BackKey, which returns to play.
// Nothing is bought or selected.
void ZUnlockManager::CloseButton()
{
    setActive(m_rootUnlockObject, false);
    setActive(m_rootUnlock, false);
    if (GameScene* scene = GameScene::instance.get()) scene->ShowShop(false);
    playClip(m_audioButton);
}

// Returns whether the key was used up here. A closed popup gives false, so the caller can use the
// key for something else; a reveal under way gives true but changes nothing; an open offer is
// closed and also gives true.
bool ZUnlockManager::BackKey()
{
    if (!scene_refs::isActiveSelf(m_rootUnlock)) return false;
    if (!scene_refs::isActiveSelf(m_objectPanindaButton)) return true; // paid: the play button ends it
    setActive(m_rootUnlockObject, false);
    setActive(m_rootUnlock, false);
    playClip(m_audioButton);
    // The shop is not opened on this path, so the mode button and the IDLE state are restored
    // here.
    if (GameScene* scene = GameScene::instance.get())
    {
        setActive(scene->m_objectChangeModeBtn, true);
        scene->m_eState = GAME_STATE::IDLE;
    }
    return true;
}
