// A decoded sound: signed 16-bit PCM samples, mono or stereo, at a sample rate.
// An empty clip (no samples) is what a failed decode gives back; it plays as nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pm {

class AudioClip
{
public:
    AudioClip() = default;
    // An empty clip that keeps its name (a sound that could not be decoded).
    explicit AudioClip(std::string name) : m_name(std::move(name)) {}
    // `samples` are interleaved frames; channels is 1 or 2 and sampleRate positive.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& name() const { return m_name; }
    // Sample frames per second (Hz); 0 for an empty default clip.
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // Interleaved samples, frameCount() * channels() of them.
    const std::vector<int16_t>& samples() const { return m_samples; }
    int64_t frameCount() const { return static_cast<int64_t>(m_samples.size()) / m_channels; }
    // Duration in seconds at pitch 1.
    float length() const;
    bool empty() const { return m_samples.empty(); }

private:
    std::string m_name;
    int m_sampleRate = 0;
    int m_channels = 1;
    std::vector<int16_t> m_samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// True when `clip` is there and has something to play.
inline bool isPlayable(const AudioClipPtr& clip)
{
    return clip && !clip->empty() && clip->sampleRate() > 0;
}

} // namespace pm
