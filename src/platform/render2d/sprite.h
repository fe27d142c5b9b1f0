// Textures and sprites: a decoded RGBA picture, and a region of it with a pivot and
// a pixels-per-unit scale. Sprites from SVG files remember their source, so the desktop
// renderer can rasterise them again at the resolution the window needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/rect.h"

namespace pm {

struct Texture
{
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
    std::string sourcePath;    // file it was decoded from; empty for generated textures
    bool vector = false;       // decoded from an SVG: can be rasterised again at another size
    float rasterScale = 1.0f;  // pixels rasterised per authored SVG unit
};

struct Sprite
{
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;                 // region of the texture in its pixels, origin bottom-left
    Vec2 pivot{0.5f, 0.5f};    // 0..1 within the rect
    float pixelsPerUnit = 100; // texture pixels per world unit

    // Size in world units.
    Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace pm
