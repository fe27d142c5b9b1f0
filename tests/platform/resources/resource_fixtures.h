// Files for the resources tests, written in code into a temporary folder: WAV files with
// a hand-made header, PNG pictures through SDL2_image, SVG and JSON as text.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace pm::test {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& file, const void* data, size_t size)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    ASSERT_TRUE(out.good()) << file;
}

inline void writeText(const fs::path& file, const std::string& text)
{
    writeFile(file, text.data(), text.size());
}

// A RIFF/WAVE file: the 44-byte header (format tag 1 = integer PCM, 3 = IEEE float) and `data`.
inline std::vector<uint8_t> wavBytes(int formatTag, int channels, int rate, int bits,
                                     const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out;
    out.reserve(44 + data.size());
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        for (int i = 0; i < 2; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    const auto blockAlign = static_cast<uint32_t>(channels * bits / 8);
    tag("RIFF");
    u32(static_cast<uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(static_cast<uint32_t>(formatTag));
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * blockAlign);
    u16(blockAlign);
    u16(static_cast<uint32_t>(bits));
    tag("data");
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Little-endian bytes of 16-bit samples.
inline std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    for (int16_t s : samples)
    {
        const auto u = static_cast<uint16_t>(s);
        out.push_back(static_cast<uint8_t>(u & 0xff));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

inline std::vector<uint8_t> float32(const std::vector<float>& samples)
{
    std::vector<uint8_t> out(samples.size() * 4);
    std::memcpy(out.data(), samples.data(), out.size()); // the machines we build on are little-endian
    return out;
}

inline void writeWav(const fs::path& file, int channels, int rate, const std::vector<int16_t>& samples)
{
    const std::vector<uint8_t> bytes = wavBytes(1, channels, rate, 16, pcm16(samples));
    writeFile(file, bytes.data(), bytes.size());
}

struct Rgba
{
    uint8_t r, g, b, a;
};

// A PNG of `width` x `height` pixels given row by row from the top.
inline void writePng(const fs::path& file, int width, int height, const std::vector<Rgba>& pixels)
{
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &pixels[static_cast<size_t>(y * width)],
                    static_cast<size_t>(width) * 4);
    const int saved = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    ASSERT_EQ(saved, 0) << IMG_GetError();
}

// An SVG of `width` x `height` authored units filled with one colour.
inline std::string svgRect(int width, int height, const char* fill)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" fill=\"" + fill + "\"/></svg>\n";
}

} // namespace pm::test
