// Clips made in code for the audio tests: a tone of a given length at a rate whose
// frame at 60 fps is a whole number of samples, so expected busy times are exact.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pm::test {

constexpr int kTestRate = 1200; // 20 samples per 1/60 s frame

inline AudioClipPtr toneClip(std::string name, float seconds, int channels = 1)
{
    const auto frames = static_cast<size_t>(std::lround(seconds * kTestRate));
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.3));
    return std::make_shared<AudioClip>(std::move(name), kTestRate, channels, std::move(samples));
}

} // namespace pm::test
