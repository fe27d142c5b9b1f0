// Pictures to RGBA8 textures through SDL2_image: PNG as stored, SVG rasterised at a
// chosen number of pixels per authored unit. Failures are logged with the file and
// SDL's reason and give nullptr.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render2d/sprite.h"

namespace pm {

std::shared_ptr<Texture> decodePngFile(const std::filesystem::path& file, std::string name);
// `rasterScale` 2 gives twice the authored width and height in pixels.
std::shared_ptr<Texture> decodeSvgFile(const std::filesystem::path& file, std::string name,
                                       float rasterScale);
// The picture's size at `rasterScale` from the width and height of its root element, with
// no pixels: the renderer rasterises it at the size it draws. Nothing when the file gives
// no plain size (the caller then decodes it).
std::shared_ptr<Texture> measureSvgFile(const std::filesystem::path& file, std::string name,
                                        float rasterScale);
// A sprite over the whole texture, pivot at the centre, keeping the same world size at
// any raster scale (pixelsPerUnit grows with it).
SpritePtr spriteOf(std::shared_ptr<const Texture> texture, float pixelsPerUnit);

} // namespace pm
