// Playing and stopping the character shop's designer clips through the audio manager.
#pragma once

#include "core/z_audio_mgr.h"

namespace charshop {

inline void playClip(const pm::AudioClipPtr& clip)
{
    if (!clip) return;
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(clip);
}

inline void stopClip(const pm::AudioClipPtr& clip)
{
    if (!clip) return;
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->StopSFX(clip);
}

} // namespace charshop
