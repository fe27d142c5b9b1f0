// SDL_LoadWAV_RW, then SDL_AudioCVT for any other sample format or more than two channels.
#include "platform/resources/wav_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace pm {

namespace {
AudioClipPtr failed(const std::string& where, std::string name, const std::string& reason)
{
    Log::error("Audio clip '" + where + "' could not be decoded: " + reason);
    return std::make_shared<AudioClip>(std::move(name));
}

// Takes ownership of `rw` (closed whatever happens).
AudioClipPtr decodeFrom(SDL_RWops* rw, const std::string& where, std::string name)
{
    if (!rw) return failed(where, std::move(name), SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
        return failed(where, std::move(name), SDL_GetError());

    // Less than one frame of the file's own format is nothing to play; an empty conversion
    // would also hand SDL and memcpy null buffers.
    const Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes == 0 || length < frameBytes)
    {
        SDL_FreeWAV(buffer);
        return failed(where, std::move(name),
                      "it holds no whole sample (" + std::to_string(length) + " bytes of sound data)");
    }

    const Uint8 channels = std::min<Uint8>(spec.channels, 2);
    SDL_AudioCVT cvt;
    const int build =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq);
    if (build < 0)
    {
        SDL_FreeWAV(buffer);
        return failed(where, std::move(name), SDL_GetError());
    }

    std::vector<int16_t> samples;
    if (build == 0)
    {
        samples.resize(length / sizeof(int16_t));
        std::memcpy(samples.data(), buffer, samples.size() * sizeof(int16_t));
    }
    else
    {
        // SDL converts in place and needs len_mult times the input as room.
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0)
        {
            SDL_FreeWAV(buffer);
            return failed(where, std::move(name), SDL_GetError());
        }
        samples.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
        std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    }
    SDL_FreeWAV(buffer);
    // A truncated last frame is dropped rather than played with a missing channel.
    samples.resize(samples.size() - samples.size() % channels);
    if (samples.empty()) return failed(where, std::move(name), "it holds no whole sample after conversion");
    return std::make_shared<AudioClip>(std::move(name), spec.freq, channels, std::move(samples));
}
} // namespace

AudioClipPtr decodeWavFile(const std::filesystem::path& file, std::string name)
{
    return decodeFrom(SDL_RWFromFile(file.c_str(), "rb"), file.string(), std::move(name));
}

AudioClipPtr decodeWav(const void* data, size_t size, const std::string& where, std::string name)
{
    return decodeFrom(SDL_RWFromConstMem(data, static_cast<int>(size)), where, std::move(name));
}

} // namespace pm
