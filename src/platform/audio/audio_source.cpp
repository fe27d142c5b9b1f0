// Audio source settings and playback through the engine's audio backend.
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace pm {

// The voice id and backend serial are not copied, so they start at their defaults. With them
// copied, two sources would drive one voice, and destroying either would silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other), m_clip(other.m_clip), m_volume(other.m_volume), m_pitch(other.m_pitch),
      m_loop(other.m_loop), m_playOnAwake(other.m_playOnAwake), m_mute(other.m_mute)
{}

// Looks up without creating anything, so setters and queries on a source that has never played
// cost no voice. The serial must match because an id from a replaced backend could name another
// source's voice in the new one. `backend` may come back null, so callers use it only when the
// result is not kNoVoice.
AudioVoiceId AudioSource::existingVoice(AudioBackend*& backend) const
{
    backend = findAudioBackend(engine());
    if (!backend || backend->serial() != m_backendSerial) return kNoVoice;
    return m_voice;
}

AudioVoiceId AudioSource::voice(AudioBackend*& backend)
{
    backend = &audioBackend(engine());
    if (backend->serial() == m_backendSerial && m_voice != kNoVoice) return m_voice;
    m_voice = backend->createVoice();
    m_backendSerial = backend->serial();
    // A new voice starts at volume 1, pitch 1 and not looping, so settings stored while there was
    // no voice are handed over here.
    backend->setVolume(m_voice, gain());
    backend->setPitch(m_voice, m_pitch);
    backend->setLoop(m_voice, m_loop);
    return m_voice;
}

bool AudioSource::canPlay(const char* what) const
{
    if (isActiveAndEnabled()) return true;
    Log::warning(std::string("AudioSource.") + what + " on '" + gameObject().name() +
                 "': the source is disabled or its object inactive; nothing plays");
    return false;
}

void AudioSource::setVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend* b = nullptr;
    if (const AudioVoiceId v = existingVoice(b)) b->setVolume(v, gain());
}

void AudioSource::setMute(bool mute)
{
    m_mute = mute;
    AudioBackend* b = nullptr;
    if (const AudioVoiceId v = existingVoice(b)) b->setVolume(v, gain());
}

void AudioSource::setPitch(float pitch)
{
    m_pitch = std::max(pitch, kMinPitch);
    AudioBackend* b = nullptr;
    if (const AudioVoiceId v = existingVoice(b)) b->setPitch(v, m_pitch);
}

void AudioSource::setLoop(bool loop)
{
    m_loop = loop;
    AudioBackend* b = nullptr;
    if (const AudioVoiceId v = existingVoice(b)) b->setLoop(v, m_loop);
}

void AudioSource::play()
{
    // The clip is tested first, so a source without a playable clip returns quietly and the
    // warning is kept for disabled or inactive sources.
    if (!isPlayable(m_clip) || !canPlay("play")) return;
    AudioBackend* b = nullptr;
    const AudioVoiceId v = voice(b);
    b->play(v, m_clip);
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale)
{
    if (!isPlayable(clip) || !canPlay("playOneShot")) return;
    AudioBackend* b = nullptr;
    const AudioVoiceId v = voice(b);
    // Only negative scales are cut off; a scale of 2 at volume 0.5 asks for gain 1.
    b->playOneShot(v, clip, std::max(volumeScale, 0.0f));
}

void AudioSource::stop()
{
    AudioBackend* b = nullptr;
    if (const AudioVoiceId v = existingVoice(b)) b->stop(v);
}

bool AudioSource::isPlaying() const
{
    AudioBackend* b = nullptr;
    const AudioVoiceId v = existingVoice(b);
    return v != kNoVoice && b->isPlaying(v);
}

float AudioSource::time() const
{
    AudioBackend* b = nullptr;
    const AudioVoiceId v = existingVoice(b);
    return v != kNoVoice ? b->time(v) : 0.0f;
}

void AudioSource::onEnable()
{
    if (m_playOnAwake) play();
}

void AudioSource::onDisable()
{
    stop();
}

void AudioSource::onDestroy()
{
    AudioBackend* b = nullptr;
    if (const AudioVoiceId v = existingVoice(b)) b->destroyVoice(v);
    // Backend serials start at 1, so 0 matches no backend and later calls cannot reach a voice id
    // that has been given out again.
    m_voice = kNoVoice;
    m_backendSerial = 0;
}

} // namespace pm
