// A sound emitter on a scene object: a main clip with volume, pitch, looping and mute,
// plus fire-and-forget one-shots, played through one voice of the engine's audio backend.
#pragma once

#include <cstdint>

#include "platform/audio/audio_backend.h"
#include "platform/scene/component.h"

namespace pm {

class AudioSource : public Behaviour<AudioSource>
{
public:
    // OpenAL takes positive pitches only; below this a sound would stand still.
    static constexpr float kMinPitch = 0.01f;

    AudioSource() = default;
    // A copy has the settings and the clip, and its own voice once it plays.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& clip() const { return m_clip; }
    // Takes effect at the next play(); what sounds now goes on.
    void setClip(AudioClipPtr clip) { m_clip = std::move(clip); }
    // 0..1.
    float volume() const { return m_volume; }
    void setVolume(float volume);
    // Playback speed, from kMinPitch up; 2 plays an octave up in half the time.
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    // Plays the clip each time the source is shown.
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool play) { m_playOnAwake = play; }
    // Silences the source without stopping it: it goes on playing at gain 0.
    bool mute() const { return m_mute; }
    void setMute(bool mute);

    // Plays the clip from its beginning; an empty or missing clip plays nothing.
    void play();
    // Plays `clip` once over whatever sounds, at volume times `volumeScale`.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Ends the main sound and every one-shot.
    void stop();
    // True while the main clip or any one-shot sounds.
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it is not playing.
    float time() const;

    const char* typeName() const override { return "AudioSource"; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The voice on the engine's current backend, created (or made again after the backend
    // was replaced) with this source's settings.
    AudioVoiceId voice(AudioBackend*& backend);
    // The voice when it exists on the current backend; kNoVoice otherwise.
    AudioVoiceId existingVoice(AudioBackend*& backend) const;
    float gain() const { return m_mute ? 0.0f : m_volume; }
    bool canPlay(const char* what) const;

    AudioClipPtr m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_mute = false;
    AudioVoiceId m_voice = kNoVoice;
    uint64_t m_backendSerial = 0;
};

} // namespace pm
