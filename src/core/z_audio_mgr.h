// Plays every sound effect through sixteen audio sources on the manager's own object.
// A request takes the first source that is not playing; with all sixteen busy it is
// dropped, and nothing running is cut off.
#pragma once

#include <vector>

#include "core/audio_enum.h"
#include "core/z_singleton.h"
#include "platform/audio/audio_clip.h"

namespace pm {
class AudioSource;
}

class ZAudioMgr : public ZSingleton<ZAudioMgr>
{
public:
    static constexpr int kSourceCount = 16;

    // One-shot of the enumeration clip at `_setVolume`, pitch 1; the loop flag is left as it was.
    void PlaySFX(AudioEnum _getClip, float _setVolume);
    void PlaySFX(const pm::AudioClipPtr& clip);
    void PlaySFX(const pm::AudioClipPtr& clip, float pitch);
    void PlaySFX(const pm::AudioClipPtr& clip, bool looping);
    void PlaySFX(const pm::AudioClipPtr& clip, bool looping, float pitch);
    // Stops every source whose current clip is that clip.
    void StopSFX(AudioEnum _getClip);
    void StopSFX(const pm::AudioClipPtr& clip);

    const pm::AudioClipPtr& clipOf(AudioEnum e) const { return m_audioClips[static_cast<size_t>(e)]; }
    const std::vector<pm::Ref<pm::AudioSource>>& sources() const { return m_listAudioSource; }

    const char* typeName() const override { return "ZAudioMgr"; }

protected:
    void awake() override;

private:
    pm::AudioSource* freeSource() const;
    void play(const pm::AudioClipPtr& clip, bool looping, float pitch);

    std::vector<pm::Ref<pm::AudioSource>> m_listAudioSource;
    std::vector<pm::AudioClipPtr> m_audioClips;
};
