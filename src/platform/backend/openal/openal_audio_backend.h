// Audio sources on an OpenAL device: each voice is one OpenAL source for its main sound;
// one-shots borrow sources from a pool shared by every voice; clips are uploaded once as
// buffers and freed when the clip is gone. Sound runs in real time on the device's clock.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/voice_slots.h"
#include "platform/backend/openal/openal_device.h"

namespace pm {

class OpenAlAudioBackend final : public AudioBackend
{
public:
    // One-shots that can sound at once across all voices; past this the oldest is cut off.
    static constexpr size_t kOneShotSources = 32;

    explicit OpenAlAudioBackend(std::unique_ptr<OpenAlDevice> device);
    ~OpenAlAudioBackend() override;

    AudioVoiceId createVoice() override;
    void destroyVoice(AudioVoiceId voice) override;
    void play(AudioVoiceId voice, const AudioClipPtr& clip) override;
    void playOneShot(AudioVoiceId voice, const AudioClipPtr& clip, float volumeScale) override;
    void stop(AudioVoiceId voice) override;
    void setVolume(AudioVoiceId voice, float gain) override;
    void setPitch(AudioVoiceId voice, float pitch) override;
    void setLoop(AudioVoiceId voice, bool loop) override;
    bool isPlaying(AudioVoiceId voice) const override;
    float time(AudioVoiceId voice) const override;
    // Hands finished sources back and frees the buffers of clips that are gone.
    void update(float deltaTime) override;

    OpenAlDevice& device() { return *m_device; }
    // Clips held as buffers now.
    size_t bufferCount() const { return m_buffers.size(); }
    // The buffer `clip` was uploaded to, or 0.
    ALuint bufferOf(const AudioClip& clip) const;
    // One-shots of `voice` that are still sounding.
    size_t oneShotCount(AudioVoiceId voice) const;

private:
    struct Voice
    {
        bool alive = false;
        ALuint source = 0; // kept for the next voice in this slot once destroyed
        AudioClipPtr clip; // the main sound's clip, held while its buffer is attached
        float gain = 1;
        float pitch = 1;
        bool loop = false;
    };
    // A pool source; voice is kNoVoice while it is free.
    struct OneShot
    {
        ALuint source = 0;
        AudioVoiceId voice = kNoVoice;
        AudioClipPtr clip;
        float volumeScale = 1;
        uint64_t order = 0; // when it started, to find the oldest
    };
    struct Buffer
    {
        const AudioClip* key;
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer;
    };

    Voice* voiceAt(AudioVoiceId voice);
    const Voice* voiceAt(AudioVoiceId voice) const;
    // The clip's buffer, uploaded on first use; 0 when the upload failed.
    ALuint bufferFor(const AudioClipPtr& clip);
    // A pool source to start a one-shot on: a free or finished one, a new one, or the oldest.
    OneShot* claimOneShot();
    void release(OneShot& shot);
    void releaseMain(Voice& v);
    ALuint newSource();

    std::unique_ptr<OpenAlDevice> m_device;
    VoiceSlots<Voice> m_voices;
    std::vector<OneShot> m_oneShots;
    std::vector<Buffer> m_buffers;
    uint64_t m_oneShotOrder = 0;
    bool m_warnedSources = false;
};

} // namespace pm
