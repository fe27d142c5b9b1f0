// A frame's drawing kept as a list of commands before it reaches the renderer. On a
// renderer whose picture stays put between frames (SDL's software renderer: its target is
// the window's surface), the list is compared with the last frame's, and only the damaged
// rectangles (where some command differs) are cleared and drawn again, each command
// clipped to them; a frame that changed nothing draws nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace pm {

// A number of a texture's own, kept in its user data: an address can come back for a new
// texture once the old one is freed, its number never does.
uintptr_t textureSerial(SDL_Texture* texture);

struct DrawCommand
{
    enum class Kind : uint8_t
    {
        Copy,     // `source` to `dest`
        CopyEx,   // the same turned by `angle` about the middle and flipped
        Fill,     // `dest` in `colour`, replacing what is under it when opaque
        Geometry, // `vertexCount` vertices from `firstVertex`, textured when `texture` is set
    };
    Kind kind = Kind::Copy;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color colour{255, 255, 255, 255}; // a texture's colour and alpha, or a fill's colour
    SDL_Texture* texture = nullptr;
    uintptr_t serial = 0; // the texture's (addresses are reused; serials are not)
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    SDL_Rect clip{};   // output pixels, meaningful when `clipped`
    SDL_Rect bounds{}; // every pixel the command can touch, clip applied (empty: none)
    bool clipped = false;
    bool whole = false; // drawn exactly only when no damage edge cuts it (scaled, turned)
};

struct DrawList
{
    SDL_Color background{0, 0, 0, 255};
    int width = 0, height = 0; // the output the frame was drawn for
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;

    // Empties the list for a frame of `width`×`height` output pixels; keeps its storage.
    void reset(int w, int h);
};

// The two draw the same pixels (vertices compared too).
bool sameDrawing(const DrawList& a, const DrawCommand& x, const DrawList& b, const DrawCommand& y);

// The rectangles of `next` that differ from `last` (disjoint, in output pixels), at most
// kMaxDamageRects of them; false when the whole frame must be drawn (a different size or
// background, or damage over nearly all of it). The first `settled` commands of `next` are
// drawn from a layer made earlier, so no rectangle needs to take them in whole.
inline constexpr size_t kMaxDamageRects = 8;
bool findDamage(const DrawList& last, const DrawList& next, std::vector<SDL_Rect>& rects, size_t settled = 0);

// How many leading commands of `a` and `b` are the same (pictures, fills and copies only).
size_t commonLead(const DrawList& a, const DrawList& b, size_t limit);

} // namespace pm
