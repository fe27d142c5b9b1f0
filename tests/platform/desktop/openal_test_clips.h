// Clips and an RMS meter for the OpenAL tests: a sine tone of a given length and rate,
// and the loudness of a stretch of mixed loopback output.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pm::test {

constexpr int kMixRate = 44100;

// A 441 Hz sine (a whole number of periods per 1/100 s) at amplitude 8000.
inline AudioClipPtr sineClip(std::string name, double seconds, int channels = 1, int rate = kMixRate)
{
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(8000.0 * std::sin(2.0 * std::numbers::pi * 441.0 *
                                                       static_cast<double>(f) / static_cast<double>(rate)));
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

// Root mean square of interleaved samples.
inline double rms(std::span<const int16_t> samples)
{
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples)
        sum += static_cast<double>(s) * static_cast<double>(s);
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

} // namespace pm::test
