// What audio sources need from the machine: voices that play a main clip and one-shots,
// with volume, pitch and looping. The headless backend (the default) follows game time;
// the desktop maps each voice to OpenAL sources. Installed per engine in its services.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace pm {

class Engine;

// A voice of a backend; 0 is no voice. Ids of destroyed voices may be given out again.
using AudioVoiceId = uint32_t;
constexpr AudioVoiceId kNoVoice = 0;

class AudioBackend
{
public:
    AudioBackend();
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // A silent voice at volume 1, pitch 1, not looping.
    virtual AudioVoiceId createVoice() = 0;
    virtual void destroyVoice(AudioVoiceId voice) = 0;

    // Starts `clip` from its beginning as the voice's main sound, replacing the one before.
    // An empty or missing clip leaves the voice as it was.
    virtual void play(AudioVoiceId voice, const AudioClipPtr& clip) = 0;
    // Plays `clip` once beside the main sound, at the voice's volume times `volumeScale`.
    virtual void playOneShot(AudioVoiceId voice, const AudioClipPtr& clip, float volumeScale) = 0;
    // Ends the main sound and every one-shot of the voice.
    virtual void stop(AudioVoiceId voice) = 0;

    // Gain 0..1, already including mute; applies to the main sound and one-shots alike.
    virtual void setVolume(AudioVoiceId voice, float gain) = 0;
    // Playback speed; a clip sounds for its length divided by the pitch.
    virtual void setPitch(AudioVoiceId voice, float pitch) = 0;
    virtual void setLoop(AudioVoiceId voice, bool loop) = 0;

    // True while the main sound or any one-shot of the voice sounds.
    virtual bool isPlaying(AudioVoiceId voice) const = 0;
    // Seconds into the main sound's clip; 0 when it is not playing.
    virtual float time(AudioVoiceId voice) const = 0;

    // Once per frame, after the frame's calls, with the frame's scaled game time in seconds.
    virtual void update(float deltaTime) = 0;

    // Tells backends apart, so a source notices when its engine's backend was replaced.
    uint64_t serial() const { return m_serial; }

private:
    uint64_t m_serial;
};

// The engine's audio backend; the headless one is installed on first use.
AudioBackend& audioBackend(Engine& engine);
// The engine's audio backend, or nullptr when none is installed yet.
AudioBackend* findAudioBackend(Engine& engine);
// Makes `backend` the engine's audio backend and has it updated at the end of every frame.
AudioBackend& installAudioBackend(Engine& engine, std::shared_ptr<AudioBackend> backend);

} // namespace pm
