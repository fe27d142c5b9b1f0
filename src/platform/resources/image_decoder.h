// Pictures to RGBA8 textures through SDL2_image: PNG as stored, SVG rasterised at a
// chosen number of pixels per authored unit. Failures are logged with the file and
// SDL's reason and give nullptr.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render2d/sprite.h"

namespace pm {

// The largest picture side, in pixels, an SVG is rasterised at when it is loaded; a bigger
// one is refused (the renderer draws with its own limit).
constexpr int kMaxPictureSide = 4096;

std::shared_ptr<Texture> decodePngFile(const std::filesystem::path& file, std::string name);
// `rasterScale` 2 gives twice the authored width and height in pixels.
std::shared_ptr<Texture> decodeSvgFile(const std::filesystem::path& file, std::string name,
                                       float rasterScale);
// The picture's size at `rasterScale` from the width and height of its root element (or its
// viewBox), with no pixels: the renderer rasterises it at the size it draws. An SVG with no
// size the game can read, or one past kMaxPictureSide, is refused like a broken file.
std::shared_ptr<Texture> measureSvgFile(const std::filesystem::path& file, std::string name,
                                        float rasterScale);
// A sprite over the whole texture, pivot at the centre, keeping the same world size at
// any raster scale (pixelsPerUnit grows with it).
SpritePtr spriteOf(std::shared_ptr<const Texture> texture, float pixelsPerUnit);

} // namespace pm
