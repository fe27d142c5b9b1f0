// Clip construction checks and duration.
#include "platform/audio/audio_clip.h"

#include <cassert>

namespace pm {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_channels(channels), m_samples(std::move(samples))
{
    const bool valid = sampleRate > 0 && (channels == 1 || channels == 2) &&
                       m_samples.size() % static_cast<size_t>(channels) == 0;
    assert(valid && "AudioClip: sample rate must be positive, channels 1 or 2, samples whole frames");
    if (!valid)
    {
        // Decoders check their data first; an invalid clip here is dropped rather than misplayed.
        m_sampleRate = 0;
        m_channels = 1;
        m_samples.clear();
    }
}

float AudioClip::length() const
{
    if (m_sampleRate <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(frameCount()) / m_sampleRate);
}

} // namespace pm
