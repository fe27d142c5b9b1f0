// The beat's chain of tweens: up, down, rest, up again. The tweens use the linear curve.
#include "ui/z_heartbeat_anim.h"

#include "core/z_audio_mgr.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

// Sets the resting scale, then starts a cycle in which each step's completion callback launches
// the next, so a single Heartbeat call keeps it going.
void ZHeartbeatAnim::start()
{
    transform().setLocalScale({defaultScale, defaultScale, defaultScale});
    Heartbeat();
}

void ZHeartbeatAnim::Heartbeat()
{
    pm::Tween::scale(transform(), {scaleUp, scaleUp, scaleUp}, timeScale).onComplete([this] {
        HeartbeatDown();
    });
    // Sounds as the swell begins, not when it ends; with no audio manager the beat goes on
    // silently.
    if (m_audioBeat)
        if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(m_audioBeat);
}

void ZHeartbeatAnim::HeartbeatDown()
{
    pm::Tween::scale(transform(), {defaultScale, defaultScale, defaultScale}, timeScale).onComplete([this] {
        Wait();
    });
}

void ZHeartbeatAnim::Wait()
{
    // With the defaults, beats start 0.2 + 0.2 + 2.0 = 2.4 seconds apart.
    pm::Tween::delayedCall(gameObject(), timeHeartbeat, [this] { Heartbeat(); });
}
