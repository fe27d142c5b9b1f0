// Lays a label's styled runs out in pixels: wrapping at spaces within the box width,
// lines on a shared baseline, each line aligned, and lines past the box cut when the
// label truncates. Measuring uses the real fonts, so what is laid out is what is drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace pm {

class FontCache;
class Text;

// A stretch of one run on one line, drawn with one font in one colour.
struct TextPiece
{
    uint32_t begin = 0, end = 0; // byte range in the label's RichText::plain()
    TTF_Font* font = nullptr;
    SDL_Color color{255, 255, 255, 255};
    int x = 0, y = 0; // top-left of its glyph box in the block
    int width = 0;    // its advance, pixels
    int pixels = 0;   // the font size it is drawn at
    bool bold = false;
};

struct TextLayout
{
    std::vector<TextPiece> pieces;
    int width = 0, height = 0; // the block the lines fill
    bool cut = false;          // lines were dropped, or a word is wider than the box
};

// Lays `label` out at `fontPixels` (its font size in pixels) in a box of `box` pixels.
// Runs with a size tag keep their proportion to the label's size (best fit shrinks them too).
void layoutText(FontCache& fonts, const Text& label, int fontPixels, Vec2 box, TextLayout& out);

} // namespace pm
