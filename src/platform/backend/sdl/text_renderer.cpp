// Label pictures: the cache check, best fit by halving the size range, and compositing
// each run's glyphs into one block texture.
#include "platform/backend/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace pm {

namespace {
// Keeps one picture per label and redraws it only when something that shapes its pixels has
// changed. picture() compares the entry with the request and, on a difference, hands over to
// render(), which picks the size, lays the text out into m_layout and has rasterise() draw from
// there. m_layout is shared by all labels and by the trial layouts of fitSize(), so a layout must
// directly precede the drawing that uses it. endFrame() advances the frame count by which
// picture() marks entries as used.
uint32_t packRgb(Color c)
{
    const auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Alpha is left out, as the label's alpha does not reach the pixels; fading a label therefore
    // causes no redraw. (1, 0.5, 0) packs to 0xFF8000.
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Rounds to the nearest pixel and turns negative sizes into 0, which callers that need a usable
// font size raise to 1.
int toPixels(float units, float unitPixels)
{
    return std::max(0, static_cast<int>(std::lround(units * unitPixels)));
}

// `src` over `dst` at (x, y), straight alpha; both RGBA32. Glyph boxes of neighbouring
// runs overlap a little, so a plain copy would cut the edge off a letter.
void blendOver(const SDL_Surface* src, SDL_Surface* dst, int x, int y)
{
    for (int row = 0; row < src->h; ++row)
    {
        const int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* s = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(row) * src->pitch;
        auto* d = static_cast<uint8_t*>(dst->pixels) + static_cast<ptrdiff_t>(dy) * dst->pitch;
        for (int col = 0; col < src->w; ++col)
        {
            const int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            const uint8_t* sp = s + col * 4;
            uint8_t* dp = d + dx * 4;
            const float sa = static_cast<float>(sp[3]) / 255.0f;
            // Besides saving work, this keeps `oa` above 0 for the division below.
            if (sa <= 0) continue;
            const float da = static_cast<float>(dp[3]) / 255.0f;
            const float oa = sa + da * (1 - sa);
            // The colours are weighted by alpha and divided by the resulting alpha: 200 at alpha
            // 51 (0.2) over an opaque 100 gives 200 * 0.2 + 100 * 0.8 = 120. Over an empty pixel
            // the source colour comes through unchanged.
            for (int k = 0; k < 3; ++k)
                dp[k] = static_cast<uint8_t>(std::lround(
                    (static_cast<float>(sp[k]) * sa + static_cast<float>(dp[k]) * da * (1 - sa)) / oa));
            dp[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
}
} // namespace

// Must run before the SDL renderer is destroyed, since that frees the renderer's textures as well.
TextRenderer::~TextRenderer()
{
    for (auto& [key, entry] : m_entries)
        release(entry.picture);
}

// The reset clears the pointers against a second free, and the sizes and inks that render() may
// leave untouched.
void TextRenderer::release(TextPicture& p)
{
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.silhouette) SDL_DestroyTexture(p.silhouette);
    p = {};
}

// The returned reference survives the insertion of other labels, but its textures last only until
// this label is redrawn or endFrame() drops the entry.
const TextPicture& TextRenderer::picture(const Text& label, Vec2 box, float unitPixels, bool withSilhouette)
{
    const uint64_t key = static_cast<uint64_t>(label.slotIndex()) << 32 | label.slotGeneration();
    Entry& e = m_entries[key];
    e.lastFrame = m_frame;
    const int fontPixels = std::max(1, toPixels(static_cast<float>(label.fontSize()), unitPixels));
    const int boxWidth = toPixels(box.x, unitPixels), boxHeight = toPixels(box.y, unitPixels);
    const uint32_t rgb = packRgb(label.color());
    // Sizes are compared after rounding to pixels, so a box that goes from 100.2 to 100.4 pixels
    // wide keeps its picture.
    const bool same = e.label.get() == &label && e.revision == label.revision() &&
                      e.fontPixels == fontPixels && e.boxWidth == boxWidth && e.boxHeight == boxHeight &&
                      e.rgb == rgb;
    // A picture made without a silhouette is redrawn once one is asked for. One with no texture is
    // returned as it is, so an empty label is not laid out every frame.
    if (same && (!withSilhouette || e.picture.silhouette || !e.picture.texture)) return e.picture;

    release(e.picture);
    e.label = &label;
    e.revision = label.revision();
    e.fontPixels = fontPixels;
    e.boxWidth = boxWidth;
    e.boxHeight = boxHeight;
    e.rgb = rgb;
    render(label, {static_cast<float>(boxWidth), static_cast<float>(boxHeight)}, fontPixels, withSilhouette,
           e.picture);
    return e.picture;
}

// Searches in the label's font units and relies on larger sizes not fitting where smaller ones
// fail. For 10 to 20 with 16 the largest that fits, it tries 15, 18, 16 and 17. When no size fits,
// the smallest is used.
int TextRenderer::fitSize(const Text& label, float unitPixels, Vec2 box)
{
    int lo = std::min(label.resizeTextMinSize(), label.resizeTextMaxSize());
    int hi = std::max(label.resizeTextMinSize(), label.resizeTextMaxSize());
    lo = std::max(lo, 1);
    int best = lo;
    while (lo <= hi)
    {
        const int mid = lo + (hi - lo) / 2;
        layoutText(m_fonts, label, std::max(1, toPixels(static_cast<float>(mid), unitPixels)), box, m_layout);
        // `cut` has to be tested too: a truncated layout reports only the height of its kept
        // lines, which can lie within the box.
        const bool fits = !m_layout.cut && static_cast<float>(m_layout.width) <= box.x + 0.5f &&
                          static_cast<float>(m_layout.height) <= box.y + 0.5f;
        if (fits)
        {
            best = mid;
            lo = mid + 1;
        }
        else
            hi = mid - 1;
    }
    return std::max(1, toPixels(static_cast<float>(best), unitPixels));
}

void TextRenderer::render(const Text& label, Vec2 box, int fontPixels, bool withSilhouette, TextPicture& out)
{
    ++m_renders;
    // Recovers the pixels per unit from the size passed in: 18 pixels for a size of 12 is 1.5.
    if (label.resizeTextForBestFit() && label.fontSize() > 0)
        fontPixels =
            fitSize(label, static_cast<float>(fontPixels) / static_cast<float>(label.fontSize()), box);
    // Needed after fitSize() as well, because m_layout then holds the last size tried, not the one
    // chosen.
    layoutText(m_fonts, label, fontPixels, box, m_layout);
    out.fontPixels = fontPixels;
    // The picture keeps its null texture here, which relies on `out` having been released
    // beforehand.
    if (m_layout.width <= 0 || m_layout.height <= 0 || m_layout.pieces.empty()) return;
    out.width = m_layout.width;
    out.height = m_layout.height;
    const Vec2 align = alignmentFraction(label.alignment());
    // Negative when the text is larger than the box: 140 pixels centred in 100 start at -20.
    out.offset = {std::round((box.x - static_cast<float>(out.width)) * align.x),
                  std::round((box.y - static_cast<float>(out.height)) * align.y)};
    out.inks.clear();
    for (const TextPiece& piece : m_layout.pieces)
        out.inks.push_back({SDL_Rect{piece.x, piece.y, piece.width, TTF_FontHeight(piece.font)}, piece.color,
                            piece.pixels, piece.bold});
    out.texture = rasterise(label, false);
    if (withSilhouette) out.silhouette = rasterise(label, true);
}

SDL_Texture* TextRenderer::rasterise(const Text& label, bool silhouette)
{
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, m_layout.width, m_layout.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!block)
    {
        Log::error("Label '" + label.gameObject().name() + "' could not be drawn: " + SDL_GetError());
        return nullptr;
    }
    // Starts fully transparent, so the gaps between glyphs stay clear and blendOver() has a
    // defined base.
    SDL_FillRect(block, nullptr, 0);
    const std::string& plain = label.richText().plain();
    std::string text;
    for (const TextPiece& piece : m_layout.pieces)
    {
        text.assign(plain, piece.begin, piece.end - piece.begin);
        // White glyphs keep the run's alpha, so a translucent run has an equally translucent
        // silhouette.
        const SDL_Color colour = silhouette ? SDL_Color{255, 255, 255, piece.color.a} : piece.color;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece.font, text.c_str(), colour);
        if (!glyphs)
        {
            Log::error("Label '" + label.gameObject().name() + "': text '" + text +
                       "' could not be rasterised: " + TTF_GetError());
            // A run that fails is left out, and the label's other runs are still drawn.
            continue;
        }
        // blendOver() reads bytes in RGBA order. When no conversion is needed, both pointers name
        // one surface, which must be freed once only.
        SDL_Surface* rgba = glyphs->format->format == SDL_PIXELFORMAT_RGBA32
                                ? glyphs
                                : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba)
        {
            blendOver(rgba, block, piece.x, piece.y);
            if (rgba != glyphs) SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(glyphs);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, block);
    // The texture has its own copy of the pixels, so the block can go whether or not the upload
    // worked.
    SDL_FreeSurface(block);
    if (!texture)
    {
        Log::error("Label '" + label.gameObject().name() +
                   "' could not be made a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void TextRenderer::endFrame()
{
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        // The count has already moved on, so a label drawn this frame has an age of 1. One last
        // drawn in frame 5 goes when the count reaches 606.
        if (!it->second.label.get() || m_frame - it->second.lastFrame > kIdleFrames)
        {
            release(it->second.picture);
            it = m_entries.erase(it);
        }
        else
            ++it;
    }
}

} // namespace pm
