#include "platform/backend/sdl/rotation_cache.h"

#include <cmath>

namespace pm {

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

size_t RotationCache::KeyHash::operator()(const Key& k) const
{
    size_t h = std::hash<uintptr_t>()(k.serial);
    for (const int v : {k.sx, k.sy, k.sw, k.sh, k.width, k.height, k.step, k.flip})
        h = h * 0x100000001b3ull ^ static_cast<size_t>(static_cast<unsigned>(v));
    return h;
}

RotationCache::RotationCache(SDL_Renderer* renderer) : m_renderer(renderer)
{
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        m_active =
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

RotationCache::~RotationCache()
{
    for (Entry& e : m_lru)
        SDL_DestroyTexture(e.turned);
}

uintptr_t RotationCache::serialOf(SDL_Texture* texture)
{
    // A texture made at the address of a freed one starts with no user data, so it never
    // meets the freed one's turned copies.
    auto serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (serial == 0)
    {
        serial = m_nextSerial++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(serial));
    }
    return serial;
}

bool RotationCache::draw(SDL_Texture* texture, const SDL_Rect& source, SDL_FPoint centre, SDL_FPoint size,
                         double degrees, SDL_RendererFlip flip)
{
    if (!m_active || !texture) return false;
    const int width = static_cast<int>(std::lround(size.x));
    const int height = static_cast<int>(std::lround(size.y));
    if (width <= 0 || height <= 0) return false;
    const int step = static_cast<int>(std::lround(degrees / static_cast<double>(kDegreesPerStep)));
    const Key key{serialOf(texture), source.x, source.y, source.w, source.h, width, height, step, flip};

    Entry* entry = nullptr;
    if (auto it = m_map.find(key); it != m_map.end())
    {
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        entry = &*it->second;
    }
    else
    {
        entry = build(key, texture, source);
        if (!entry) return false;
    }
    entry->lastFrame = m_frame;

    // The tint set on the picture applies to its turned copy.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureColorMod(entry->turned, r, g, b);
    SDL_SetTextureAlphaMod(entry->turned, a);
    const SDL_FRect dst{centre.x - static_cast<float>(entry->width) * 0.5f,
                        centre.y - static_cast<float>(entry->height) * 0.5f, static_cast<float>(entry->width),
                        static_cast<float>(entry->height)};
    return SDL_RenderCopyF(m_renderer, entry->turned, nullptr, &dst) == 0;
}

RotationCache::Entry* RotationCache::build(const Key& key, SDL_Texture* texture, const SDL_Rect& source)
{
    const double angle = key.step * static_cast<double>(kDegreesPerStep);
    const double c = std::abs(std::cos(angle * kPi / 180.0)), s = std::abs(std::sin(angle * kPi / 180.0));
    // The turned picture's bounding box, with a pixel of room for the filtered edge, and
    // whole-pixel margins so the copy lands where a direct turned copy would.
    const int mx = static_cast<int>(std::ceil((key.width * c + key.height * s - key.width) * 0.5)) + 1;
    const int my = static_cast<int>(std::ceil((key.width * s + key.height * c - key.height) * 0.5)) + 1;
    const int w = key.width + 2 * mx;
    const int h = key.height + 2 * my;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (bytes > kByteBudget / 4) return nullptr; // too big to be worth keeping

    SDL_Texture* turned =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!turned) return nullptr;
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);

    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_GetRenderDrawColor(m_renderer, &dr, &dg, &db, &da);

    bool ok = SDL_SetRenderTarget(m_renderer, turned) == 0;
    if (ok)
    {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        // The picture's own pixels, untinted and unblended, so the copy can be tinted and
        // blended like the picture when it is drawn.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect dst{mx, my, key.width, key.height};
        ok = SDL_RenderCopyEx(m_renderer, texture, &source, &dst, angle, nullptr,
                              static_cast<SDL_RendererFlip>(key.flip)) == 0;
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
    }
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_SetRenderDrawColor(m_renderer, dr, dg, db, da);
    if (!ok)
    {
        SDL_DestroyTexture(turned);
        m_active = false; // this renderer cannot do it; draw directly from now on
        return nullptr;
    }

    ++m_builds;
    m_lru.push_front(Entry{key, turned, w, h, m_frame});
    m_map.emplace(key, m_lru.begin());
    m_bytes += bytes;
    while (m_bytes > kByteBudget && m_lru.size() > 1)
        evict(std::prev(m_lru.end()));
    return &m_lru.front();
}

void RotationCache::evict(List::iterator it)
{
    m_bytes -= static_cast<size_t>(it->width) * static_cast<size_t>(it->height) * 4;
    SDL_DestroyTexture(it->turned);
    m_map.erase(it->key);
    m_lru.erase(it);
}

void RotationCache::endFrame()
{
    ++m_frame;
    while (!m_lru.empty() && m_frame - m_lru.back().lastFrame > static_cast<uint64_t>(kIdleFrames))
        evict(std::prev(m_lru.end()));
}

} // namespace pm
