// The consent gate before the game scene.
#include "social/z_privacy_mgr.h"

#include "core/z_audio_mgr.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "social/social_links.h"

// A stored key sends the player straight to the game scene. Otherwise time stops and the consent
// screen appears with its OK button locked; the toggle unlocks the button, and pressing it loads
// the scene, stores the key and lets time run again.
void ZPrivacyMgr::awake()
{
    // Only whether the key exists counts.
    if (pm::Prefs::HasKey(m_PrivacyPref))
    {
        engine().loadScene(kGameScene);
        return;
    }
    if (pm::Button* ok = m_OkButton.get()) ok->setInteractable(false);
    engine().time().setTimeScale(0);
    if (pm::GameObject* screen = m_parentObject.get()) screen->setActive(true);
}

void ZPrivacyMgr::okToggleChange(const pm::Toggle& toggle)
{
    // Clearing the toggle locks the button again, so OK can be pressed only while the toggle is
    // on.
    if (pm::Button* ok = m_OkButton.get()) ok->setInteractable(toggle.isOn());
    playButtonClip();
}

void ZPrivacyMgr::buttonCallback(int index)
{
    playButtonClip();
    switch (index)
    {
    case 0:
        engine().loadScene(kGameScene);
        // The key is written only here, so leaving without pressing OK brings the screen back at
        // the next start.
        pm::Prefs::SetInt(m_PrivacyPref, 1);
        engine().time().setTimeScale(1);
        break;
    case 1:
        social::openPage(engine(), m_privacyPolicyUrl, "the privacy policy");
        break;
    default:
        break;
    }
}

void ZPrivacyMgr::playButtonClip()
{
    if (!m_audioBtn) return;
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(m_audioBtn);
}
