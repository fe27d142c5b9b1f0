// The audio backend with no sound device: voices advance with the game time the engine
// hands over each frame (scaled time, so a time scale of 0 holds every sound where it is),
// and every play, one-shot and stop is kept in a log that tests read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/voice_slots.h"

namespace pm {

class Time;

enum class AudioEventKind
{
    Play,
    OneShot,
    Stop
};

// One entry of the headless log.
struct AudioEvent
{
    AudioEventKind kind;
    AudioVoiceId voice;
    AudioClipPtr clip; // nullptr for Stop
    float volume;      // effective gain: voice volume times the one-shot's scale
    float pitch;
    bool loop;     // the main sound loops (Play only)
    double time;   // game seconds when it was called
    int64_t frame; // frame in which it was called (0 before the first frame)
};

class HeadlessAudioBackend final : public AudioBackend
{
public:
    // Oldest entries are overwritten past this, so a long headless run keeps bounded
    // memory and, once the log is full, recording allocates nothing.
    static constexpr size_t kMaxEvents = 4096;

    // With `time`, log entries carry the engine's game time and frame; without, the
    // backend's own sum of updates.
    explicit HeadlessAudioBackend(const Time* time = nullptr) : m_gameTime(time) {}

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
    void update(float deltaTime) override;

    // Voices that exist now.
    size_t voiceCount() const { return m_voices.aliveCount(); }
    // One-shots still sounding on a voice.
    size_t oneShotCount(AudioVoiceId voice) const;

    // Entries in the log, oldest first: event(0) .. event(eventCount() - 1).
    size_t eventCount() const { return m_events.size(); }
    const AudioEvent& event(size_t i) const { return m_events[(m_oldest + i) % m_events.size()]; }
    const AudioEvent& lastEvent() const { return event(eventCount() - 1); }
    // Plays and one-shots of the clip named `clipName` in the log.
    int playCount(std::string_view clipName) const;
    void clearEvents()
    {
        m_events.clear();
        m_oldest = 0;
    }

private:
    // A clip on its way: position in sample frames of the clip, so each clip keeps its own rate.
    struct Sounding
    {
        AudioClipPtr clip;
        double position = 0;
        float volumeScale = 1;
    };
    struct Voice
    {
        bool alive = false;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool mainPlaying = false;
        Sounding main;
        std::vector<Sounding> oneShots;
    };

    Voice* voiceAt(AudioVoiceId voice);
    const Voice* voiceAt(AudioVoiceId voice) const;
    void record(AudioEventKind kind, AudioVoiceId id, const Voice& v, const AudioClipPtr& clip, float volume);

    VoiceSlots<Voice> m_voices;
    std::vector<AudioEvent> m_events; // a ring once full; m_oldest is its start
    size_t m_oldest = 0;
    const Time* m_gameTime;
    double m_clock = 0;
    int64_t m_updates = 0;
};

} // namespace pm
