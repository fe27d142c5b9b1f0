// Uploading decoded pictures and rasterising SVG pictures again at a raster step.
#include "platform/backend/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/backend/sdl/raster_disk_cache.h"
#include "platform/log/log.h"

namespace pm {

namespace {
// A picture drawn at its decoded size (or one that is not an SVG) uses the decoded pixels.
constexpr int kAsDecoded = INT_MIN;
// Smallest raster step: 1/64 of the authored size.
constexpr int kMinStep = -6 * TextureCache::kStepsPerOctave;
// Renderers that report no limit still get one: a picture past this is a mistake.
constexpr int kDefaultMaxSize = 8192;

bool readFile(const std::string& file, std::vector<char>& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

void prepare(SDL_Texture* t)
{
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer), m_maxSize(kDefaultMaxSize)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        m_maxSize = std::min(info.max_texture_width, info.max_texture_height);
}

TextureCache::~TextureCache()
{
    for (auto& [key, entry] : m_entries)
        if (entry.cached.texture) SDL_DestroyTexture(entry.cached.texture);
}

int TextureCache::stepFor(float scale)
{
    if (!(scale > 0) || !std::isfinite(scale)) return 0;
    // Rounded up, so a picture is never drawn larger than it was rasterised; the small
    // allowance keeps exact steps (0.5, 1, 2) on themselves.
    const float steps = std::log2(scale) * kStepsPerOctave;
    return std::max(kMinStep, static_cast<int>(std::ceil(steps - 1e-3f)));
}

float TextureCache::stepScale(int step)
{
    return std::exp2(static_cast<float>(step) / kStepsPerOctave);
}

const CachedTexture& TextureCache::get(const std::shared_ptr<const Texture>& texture, float drawScale)
{
    int step = kAsDecoded;
    if (texture->vector && !texture->sourcePath.empty() && texture->rasterScale > 0)
    {
        step = stepFor(drawScale * texture->rasterScale);
        // A step past the renderer's limit comes down to the largest that fits.
        const float authored =
            static_cast<float>(std::max(texture->width, texture->height)) / texture->rasterScale;
        while (step > kMinStep && authored * stepScale(step) > static_cast<float>(m_maxSize))
            --step;
    }
    const Key key{texture.get(), step};
    auto it = m_entries.find(key);
    if (it != m_entries.end())
    {
        if (!it->second.source.expired()) return it->second.cached;
        // A new picture at the address of one that is gone.
        if (it->second.cached.texture) SDL_DestroyTexture(it->second.cached.texture);
        m_entries.erase(it);
    }
    Entry entry{texture, build(*texture, step)};
    return m_entries.emplace(key, std::move(entry)).first->second.cached;
}

CachedTexture TextureCache::build(const Texture& texture, int step)
{
    ++m_builds;
    // A vector picture loaded without pixels is rasterised here, at the size it draws.
    const bool needsRaster = texture.vector && texture.rgba.empty();
    if (step == kAsDecoded)
        return needsRaster ? rasterise(texture, texture.width, texture.height) : upload(texture);
    const float scale = stepScale(step) / texture.rasterScale;
    // Rounded up: the rasteriser fits the picture inside the size asked for, so a side
    // rounded down would shrink the whole picture below its step.
    auto side = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::ceil(static_cast<float>(pixels) * scale - 1e-3f)));
    };
    const int width = side(texture.width), height = side(texture.height);
    if (width == texture.width && height == texture.height && !needsRaster) return upload(texture);
    CachedTexture made = rasterise(texture, width, height);
    // The decoded pixels still draw, only less sharply, when the file cannot be read again.
    return made.texture ? made : upload(texture);
}

CachedTexture TextureCache::upload(const Texture& texture)
{
    CachedTexture out;
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() < static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4)
    {
        Log::error("Picture '" + texture.name + "' has no pixels (" + std::to_string(texture.width) + "x" +
                   std::to_string(texture.height) + "); it is not drawn");
        return out;
    }
    // Through a surface so SDL picks the renderer's own pixel format (the software renderer
    // blends much faster when the formats agree).
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.rgba.data()), texture.width,
                                           texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = view ? SDL_CreateTextureFromSurface(m_renderer, view) : nullptr;
    if (view) SDL_FreeSurface(view);
    if (!t)
    {
        Log::error("Picture '" + texture.name + "' could not be made a texture: " + SDL_GetError());
        return out;
    }
    prepare(t);
    return {t, texture.width, texture.height, 1.0f};
}

CachedTexture TextureCache::rasterise(const Texture& texture, int width, int height)
{
    CachedTexture out;
    std::vector<char> bytes;
    if (!readFile(texture.sourcePath, bytes))
    {
        Log::warning("Sprite '" + texture.sourcePath + "' cannot be read again to draw it at " +
                     std::to_string(width) + "x" + std::to_string(height) + "; drawing it as first decoded");
        return out;
    }
    // Kept on disk from an earlier start, or rasterised now and kept.
    SDL_Surface* surface = loadCachedRaster(bytes, width, height);
    if (!surface)
    {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (surface) storeCachedRaster(bytes, width, height, *surface);
    }
    if (!surface)
    {
        Log::warning("Sprite '" + texture.sourcePath + "' could not be rasterised at " +
                     std::to_string(width) + "x" + std::to_string(height) + ": " + IMG_GetError() +
                     "; drawing it as first decoded");
        return out;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!t)
    {
        Log::warning("Sprite '" + texture.sourcePath + "' could not be made a texture: " + SDL_GetError());
        return out;
    }
    prepare(t);
    return {t, w, h, static_cast<float>(w) / static_cast<float>(texture.width)};
}

void TextureCache::sweep()
{
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        if (it->second.source.expired())
        {
            if (it->second.cached.texture) SDL_DestroyTexture(it->second.cached.texture);
            it = m_entries.erase(it);
        }
        else
            ++it;
    }
}

} // namespace pm
