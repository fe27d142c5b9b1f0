// The unlock popup: a character not owned yet is offered at the next price under
// "UNLOCK NOW!"; the press pays (even past the purse), reveals the character and, three
// seconds after the reveal, offers the play button that selects it and returns to the egg.
// The P key opens it for character 1 at price 1.
#pragma once

#include "core/z_singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/game_object.h"

namespace pm {
class Text;
class Image;
class RectTransform;
} // namespace pm

class ZUnlockManager : public ZSingleton<ZUnlockManager>
{
public:
    pm::Ref<pm::GameObject> m_rootUnlock;
    pm::Ref<pm::GameObject> m_rootUnlockObject;    // one child per character id, in id order
    pm::Ref<pm::GameObject> m_objectPanindaButton; // the unlock button
    pm::Ref<pm::Image> m_objectGift;               // the gift picture
    pm::Ref<pm::GameObject> m_objectCelebrationParticle;
    pm::Ref<pm::GameObject> m_objectUnlockPlayButton;
    pm::Ref<pm::GameObject> m_objectShareUnlock;
    pm::Ref<pm::Image> m_unlockBackgroundImage;
    pm::AudioClipPtr m_audioSwoosh, m_audioWinSpacey, m_audioSuccess, m_audioButton;
    pm::Ref<pm::Text> m_textUnlockText; // price + " FLIPS"
    pm::Ref<pm::Text> m_textPaninda;    // "UNLOCK NOW!", then "UNLOCKED!"
    pm::Ref<pm::Text> m_textItemUnlocked;
    int m_itemId = 0;
    float m_backgroundAlpha = 0.9f; // the background's alpha while the popup shows

    void ShowUnlock(int p_itemId, int p_price);
    void UnlockBirdAnim();
    void PlayFromUnlock();
    void CloseButton();
    void BuyBirdFromScreen(int p_itemId);
    // The back key: an offer not taken yet is declined and play goes on; during the
    // reveal the key waits. True while the popup shows.
    bool BackKey();

    const char* typeName() const override { return "ZUnlockManager"; }

protected:
    void start() override;
    void update() override;
};
