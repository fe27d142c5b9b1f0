// Labels as textures: laid out and rasterised with SDL2_ttf only when the label's text or
// settings, its pixel size, its box or its colour change; every other frame draws the
// kept texture. Best fit picks the largest size in the label's range that fits its box.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/font_cache.h"
#include "platform/backend/sdl/text_layout.h"
#include "platform/math/vec.h"
#include "platform/scene/object.h"

namespace pm {

class Text;

// One stretch of a label in one colour and size: where it is in the block, for checks of
// what a player can read.
struct TextInk
{
    SDL_Rect area{}; // its glyph box in the block, pixels
    SDL_Color color{255, 255, 255, 255};
    int pixels = 0; // the font size it is drawn at
    bool bold = false;
};

// What a label looks like now, in pixels.
struct TextPicture
{
    SDL_Texture* texture = nullptr;    // the runs in their colours; null when there is nothing to draw
    SDL_Texture* silhouette = nullptr; // the same glyphs in white, for shadows (made when asked)
    int width = 0, height = 0;         // the text block
    Vec2 offset;                       // the block's top-left from the box's top-left, pixels
    int fontPixels = 0;                // the size drawn at (after best fit)
    std::vector<TextInk> inks;         // its pieces, in layout order
};

class TextRenderer
{
public:
    // Unused labels' textures are freed after this many frames.
    static constexpr uint64_t kIdleFrames = 600;

    explicit TextRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // `label` in a box of `box` canvas units at `unitPixels` output pixels per unit.
    const TextPicture& picture(const Text& label, Vec2 box, float unitPixels, bool withSilhouette);
    // Ends a frame: frees the textures of labels that are gone or long unused.
    void endFrame();

    // Times a label was laid out and rasterised, for checking that steady frames do none.
    uint64_t renders() const { return m_renders; }
    size_t size() const { return m_entries.size(); }
    FontCache& fonts() { return m_fonts; }

private:
    struct Entry
    {
        Ref<const Object> label;
        uint64_t revision = 0;
        int fontPixels = 0, boxWidth = 0, boxHeight = 0;
        uint32_t rgb = 0;
        uint64_t lastFrame = 0;
        TextPicture picture;
    };

    int fitSize(const Text& label, float unitPixels, Vec2 box);
    void render(const Text& label, Vec2 box, int fontPixels, bool withSilhouette, TextPicture& out);
    SDL_Texture* rasterise(const Text& label, bool silhouette);
    static void release(TextPicture& p);

    SDL_Renderer* m_renderer;
    FontCache m_fonts;
    TextLayout m_layout;
    std::unordered_map<uint64_t, Entry> m_entries; // by the label's object slot
    uint64_t m_frame = 0;
    uint64_t m_renders = 0;
};

} // namespace pm
