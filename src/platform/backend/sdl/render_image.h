// UI pictures: an Image whole, nine-sliced or filled (every fill method), a plain colour
// panel when it has no sprite, and a RawImage through its UV window (repeating, so UV
// scrolling works).
#pragma once

#include <vector>

#include "platform/backend/sdl/render_affine.h"
#include "platform/backend/sdl/render_painter.h"
#include "platform/backend/sdl/texture_cache.h"

namespace pm {

class Image;
class RawImage;

class ImageDrawer
{
public:
    // A RawImage window wider than this many repeats of its texture is cut to them.
    static constexpr int kMaxRepeats = 64;

    ImageDrawer(RenderPainter& painter, TextureCache& textures) : m_painter(painter), m_textures(textures) {}

    // Draws `image` in `rect` (its local units) placed by `toScreen`, in `tint`.
    void draw(const Image& image, const Rect& rect, const Affine2& toScreen, Color tint);
    void draw(const RawImage& image, const Rect& rect, const Affine2& toScreen, Color tint);

private:
    void drawSliced(const Image& image, const Rect& rect, const Affine2& toScreen, Color tint);
    void drawFilled(const Image& image, const Rect& rect, const Affine2& toScreen, Color tint);
    void drawRadial(const Image& image, const Rect& rect, const Affine2& toScreen, Color tint);

    RenderPainter& m_painter;
    TextureCache& m_textures;
    std::vector<Vec2> m_fan; // kept between frames: no allocation once grown
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace pm
