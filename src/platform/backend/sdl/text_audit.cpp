// The label audit: one off-screen frame without labels, then each label's glyph box read
// against the pixels under it.
#include "platform/backend/sdl/text_audit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/sdl/capture_png.h"
#include "platform/backend/sdl/render_canvas.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
// Undoes the sRGB curve for one channel in 0 to 1: straight near black, a power above it. An
// encoded 0.5 gives about 0.214.
float linear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so black gives 0 and white 1; alpha plays no part.
float luminance(Color c)
{
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// Mixes the encoded channel values, not linear light; t = 0 keeps `from`, and the result is
// opaque.
Color over(Color from, Color to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1};
}

// The pixels of `surface` (RGBA32) inside `area`, as colours.
void pixelsIn(const SDL_Surface* surface, const Rect& area, std::vector<Color>& out)
{
    out.clear();
    // Rounds outward, then clips to the surface: x from 10.4 to 12.2 reads columns 10, 11 and 12.
    // A box wholly outside leaves `out` empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(surface->w, static_cast<int>(std::ceil(area.xMax())));
    const int y1 = std::min(surface->h, static_cast<int>(std::ceil(area.yMax())));
    for (int y = y0; y < y1; ++y)
    {
        // Rows are stepped by the pitch in bytes, which may exceed width * 4.
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = x0; x < x1; ++x)
            out.push_back({row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f, 1});
    }
}

// Sorts `backdrop` in place, so its pixels no longer match screen positions afterwards.
TextReading read(const SeenText& seen, std::vector<Color>& backdrop)
{
    TextReading r{seen.label, seen.color, seen.pixels, seen.bold, {}, 0, 0};
    if (backdrop.empty()) return r;
    std::vector<float> ratios;
    ratios.reserve(backdrop.size());
    // The ink is blended onto each pixel before comparing, so faint ink drops towards a ratio of
    // 1.
    for (const Color& b : backdrop)
        ratios.push_back(contrastRatio(over(b, seen.color, std::clamp(seen.color.a, 0.0f, 1.0f)), b));
    std::sort(ratios.begin(), ratios.end());
    r.worstContrast = ratios.front();
    // Skips the lowest twentieth: of 200 ratios it takes index 10, with ten sorted before it.
    // Under 20 pixels it equals the worst.
    r.contrast = ratios[ratios.size() / 20];
    std::sort(backdrop.begin(), backdrop.end(),
              [](const Color& a, const Color& b) { return luminance(a) < luminance(b); });
    r.behind = backdrop[backdrop.size() / 2];
    return r;
}
} // namespace

float contrastRatio(Color a, Color b)
{
    const float la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so argument order does not matter. White on black gives 1.05
    // / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool auditText(Engine& engine, Vec2 size, std::vector<TextReading>& out)
{
    out.clear();
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (width <= 0 || height <= 0)
    {
        Log::error("Text audit: " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not a screen size");
        return false;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer)
    {
        Log::error(std::string("Text audit: no software renderer: ") + SDL_GetError());
        if (target) SDL_FreeSurface(target);
        return false;
    }
    bool drawn = true;
    {
        // Scoped so that the scene's textures go before the renderer they belong to.
        SceneRenderer scene(renderer);
        scene.setRedrawDamageOnly(false); // each pass is a frame of its own, drawn whole
        // The whole frame without its labels, then, label by label, what is behind each.
        std::vector<SeenText> all;
        scene.setTextAudit(&all);
        scene.draw(engine, size);
        SDL_Surface* whole = readTarget(renderer, width, height);
        drawn = whole != nullptr;
        std::vector<SeenText> one;
        std::vector<Color> backdrop, final;
        // The inner loop advances `i`, so neighbouring runs with the same index share one backdrop
        // pass.
        for (size_t i = 0; drawn && i < all.size();)
        {
            const int index = all[i].index;
            scene.setTextAudit(&one, index);
            scene.draw(engine, size);
            SDL_Surface* behind = readTarget(renderer, width, height);
            drawn = behind != nullptr;
            for (; drawn && i < all.size() && all[i].index == index; ++i)
            {
                const SeenText& s = all[i];
                if (s.color.a <= 0 || s.screen.width <= 0 || s.screen.height <= 0) continue;
                pixelsIn(behind, s.screen, backdrop);
                pixelsIn(whole, s.screen, final);
                if (backdrop.empty()) continue;
                size_t changed = 0;
                // Both lists come from the same box, so `k` is the same pixel in each; 30 of 120
                // past the threshold gives 0.25.
                for (size_t k = 0; k < backdrop.size(); ++k)
                    changed += contrastRatio(backdrop[k], final[k]) > 1.1f ? 1 : 0;
                // Must follow the count above, which needs the backdrop still in pixel order.
                TextReading r = read(s, backdrop);
                r.covered = static_cast<float>(changed) / static_cast<float>(final.size());
                out.push_back(r);
            }
            if (behind) SDL_FreeSurface(behind);
        }
        if (whole) SDL_FreeSurface(whole);
    }
    // The renderer draws into `target`, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return drawn;
}

} // namespace pm
