// Pictures out of a renderer: reading back its target and writing PNG files.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pm {

// Reads `width` x `height` pixels of `renderer`'s current target into an opaque RGBA
// surface (caller frees it); nullptr with a logged error.
SDL_Surface* readTarget(SDL_Renderer* renderer, int width, int height);

// Writes `surface` as a PNG at `file`; false with a logged error naming the file.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file);

// Encodes `surface` as PNG bytes into `png`; false with a logged error.
bool encodePng(SDL_Surface* surface, std::vector<uint8_t>& png);

} // namespace pm
