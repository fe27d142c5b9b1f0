// Small lookups the rewards manager's two halves (offers and payout) share.
#pragma once

#include "core/z_audio_mgr.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"

namespace rewards_helpers {

inline void playClip(const pm::AudioClipPtr& clip)
{
    if (!clip) return;
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(clip);
}

// The egg controller of the running scene, if there is one.
inline KD_GameScene* egg()
{
    return GameScene::instance ? GameScene::instance->eggController() : nullptr;
}

// The designer's release number, which the offers are stored under.
inline int releaseNumber()
{
    return ZGameMgr::instance ? ZGameMgr::instance->UPDATE_NUMBER : 0;
}

} // namespace rewards_helpers
