// Drawing on an SDL renderer in the engine's screen pixels (origin top-left, y down):
// textured and plain quads placed by their corners, triangles, clipping. The engine's
// screen is fitted into the output once here, so callers never think in output pixels.
#pragma once

#include <SDL.h>

#include <span>

#include "platform/backend/sdl/draw_list.h"
#include "platform/backend/sdl/rotation_cache.h"
#include "platform/math/rect.h"

namespace pm {

// A picture's placement on the screen: where its top-left, top-right and bottom-left
// corners land (a parallelogram; rotation, scale and mirroring are all in the corners).
struct ScreenQuad
{
    Vec2 topLeft, topRight, bottomLeft;

    // The point at fractions (u across from the left, v down from the top).
    Vec2 at(float u, float v) const
    {
        return topLeft + (topRight - topLeft) * u + (bottomLeft - topLeft) * v;
    }
};

// Colour channels 0..1 to the bytes SDL takes, clamped.
SDL_Color toSdlColor(Color c);

class RenderPainter
{
public:
    explicit RenderPainter(SDL_Renderer* renderer) : m_renderer(renderer), m_rotations(renderer) {}

    SDL_Renderer* renderer() const { return m_renderer; }

    // Turned copies of pictures on a software renderer (see rotation_cache.h).
    const RotationCache& rotations() const { return m_rotations; }

    // Starts a frame: the engine's `screen` is fitted, centred, into `output` pixels.
    void begin(Vec2 screen, Vec2 output);
    // Output pixels per engine screen pixel.
    float outputScale() const { return m_scale; }
    Vec2 toOutput(Vec2 screen) const { return m_offset + screen * m_scale; }

    void clear(Color c);
    // Limits drawing to `screenRect` (x, y top-left; rounded out to whole output pixels);
    // nullptr draws everywhere.
    void setClip(const Rect* screenRect);

    // Draws `source` (pixels of `texture`, top-left origin) into `quad`, colour-tinted.
    void drawTexture(SDL_Texture* texture, const SDL_FRect& source, const ScreenQuad& quad, Color tint);
    void fillQuad(const ScreenQuad& quad, Color colour);
    // Triangles (every three vertices one) with positions in screen pixels, mapped to the
    // output in place; `texture` may be null for plain colours.
    void drawTriangles(SDL_Texture* texture, std::span<SDL_Vertex> vertices);

    // From now on clear, clips and drawing go into `list` (reset by begin()) instead of the
    // renderer; nullptr draws straight away again.
    void recordInto(DrawList* list) { m_list = list; }
    // Draws one recorded command, its clip narrowed to `within` when set.
    void replay(const DrawList& list, const DrawCommand& c, const SDL_Rect* within);

private:
    void emitCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, SDL_Color tint);
    void emitCopyEx(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, double angle,
                    SDL_RendererFlip flip, SDL_Color tint);
    void emitGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices);
    // Records `c` with the current clip; `reach` is what it can touch before clipping.
    void push(DrawCommand c, SDL_FRect reach);

    SDL_Renderer* m_renderer;
    DrawList* m_list = nullptr;
    SDL_Rect m_clip{};
    bool m_clipped = false;
    int m_outputWidth = 0, m_outputHeight = 0;
    RotationCache m_rotations;
    float m_scale = 1;
    Vec2 m_offset;
};

} // namespace pm
