// The consent screen of the start scene. Once the player has ticked the box and pressed OK,
// "PrivacyOk" is stored and every later start goes straight to the game scene; until then
// the start scene stands still (time scale 0) with OK pressable only while the box is ticked.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace pm {
class Button;
class Toggle;
} // namespace pm

class ZPrivacyMgr : public pm::Behaviour<ZPrivacyMgr>
{
public:
    static constexpr const char* kGameScene = "GameScene";

    // --- designer data ---
    pm::Ref<pm::GameObject> m_parentObject; // the consent screen
    pm::AudioClipPtr m_audioBtn;            // every box change and button press
    pm::Ref<pm::Button> m_OkButton;
    std::string m_privacyPolicyUrl; // the maker's privacy-policy page

    const std::string m_PrivacyPref = "PrivacyOk";

    // The check box changed: OK is pressable exactly while it is ticked.
    void okToggleChange(const pm::Toggle& toggle);
    // 0: OK (load the game scene, store the consent, time runs again); 1: the privacy-policy
    // page, the screen stays; other indexes do nothing but the sound.
    void buttonCallback(int index);

    const char* typeName() const override { return "ZPrivacyMgr"; }

protected:
    void awake() override;

private:
    void playButtonClip();
};
