#include "platform/backend/sdl/rotation_cache.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/backend/sdl/draw_list.h"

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

bool RotationCache::draw(SDL_Texture* texture, const SDL_Rect& source, SDL_FPoint centre, SDL_FPoint size,
                         double degrees, SDL_RendererFlip flip)
{
    SDL_Texture* copy = nullptr;
    SDL_FRect dst{};
    if (!turned(texture, source, centre, size, degrees, flip, copy, dst)) return false;
    // The tint set on the picture applies to its turned copy.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureColorMod(copy, r, g, b);
    SDL_SetTextureAlphaMod(copy, a);
    return SDL_RenderCopyF(m_renderer, copy, nullptr, &dst) == 0;
}

bool RotationCache::turned(SDL_Texture* texture, const SDL_Rect& source, SDL_FPoint centre, SDL_FPoint size,
                           double degrees, SDL_RendererFlip flip, SDL_Texture*& copy, SDL_FRect& dst)
{
    if (!m_active || !texture || source.w <= 0 || source.h <= 0) return false;
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return false;
    // The copy is made at a size step near the drawn size and drawn scaled the rest of the
    // way, so a picture that also grows and shrinks (the breathing egg) reuses a few copies
    // instead of turning a new one every frame.
    const auto stepped = [](float drawn, int authored) {
        const double steps =
            std::round(std::log2(static_cast<double>(drawn) / authored) * kSizeStepsPerOctave);
        return std::max(1, static_cast<int>(std::lround(authored * std::exp2(steps / kSizeStepsPerOctave))));
    };
    const int width = stepped(size.x, source.w);
    const int height = stepped(size.y, source.h);
    const int step = static_cast<int>(std::lround(degrees / static_cast<double>(kDegreesPerStep)));
    const Key key{textureSerial(texture), source.x, source.y, source.w, source.h, width, height, step, flip};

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
    copy = entry->turned;
    const float kx = size.x / static_cast<float>(width), ky = size.y / static_cast<float>(height);
    const float w = static_cast<float>(entry->width) * kx, h = static_cast<float>(entry->height) * ky;
    dst = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    return true;
}

namespace {

// Two ARGB pixels mixed, `f` of 256 parts of `b`: red and blue, then alpha and green, as pairs.
inline Uint32 mix(Uint32 a, Uint32 b, Uint32 f)
{
    const Uint32 g = 256 - f;
    const Uint32 rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
    const Uint32 ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

// Straight-alpha ARGB pixels of `src` (w×h) turned by `degrees` clockwise about the middle
// and flipped first, into `dst` (dw×dh, the same middle), with bilinear filtering done on
// premultiplied colour so transparent pixels never bleed their colour into the edge.
// `scratch` holds the premultiplied picture with a transparent pixel all round.
void turnPixels(const std::vector<Uint32>& src, int w, int h, std::vector<Uint32>& dst, int dw, int dh,
                double degrees, int flip, std::vector<Uint32>& scratch)
{
    const int pw = w + 2;
    scratch.assign(static_cast<size_t>(pw) * static_cast<size_t>(h + 2), 0u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const Uint32 p = src[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            const Uint32 a = p >> 24;
            auto times = [a](Uint32 channel) { return (channel * a + 127) / 255; };
            scratch[static_cast<size_t>(y + 1) * static_cast<size_t>(pw) + static_cast<size_t>(x + 1)] =
                a << 24 | times((p >> 16) & 0xffu) << 16 | times((p >> 8) & 0xffu) << 8 | times(p & 0xffu);
        }
    static const auto kUnpremultiply = [] {
        std::array<Uint32, 256> t{};
        for (Uint32 a = 1; a < 256; ++a)
            t[a] = (255u << 16) / a;
        return t;
    }();

    const double rad = degrees * kPi / 180.0;
    const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    const float fx = (flip & SDL_FLIP_HORIZONTAL) ? -1.0f : 1.0f;
    const float fy = (flip & SDL_FLIP_VERTICAL) ? -1.0f : 1.0f;
    // the picture's middle in the padded picture, where pixel i's middle is at i + 0.5
    const float cu = static_cast<float>(w) * 0.5f + 1.0f, cv = static_cast<float>(h) * 0.5f + 1.0f;
    const float hdw = static_cast<float>(dw) * 0.5f, hdh = static_cast<float>(dh) * 0.5f;
    const float du = fx * c, dv = -fy * s;
    const float uMax = static_cast<float>(w + 1), vMax = static_cast<float>(h + 1);
    for (int y = 0; y < dh; ++y)
    {
        const float dy = static_cast<float>(y) + 0.5f - hdh;
        const float dx0 = 0.5f - hdw;
        float u = fx * (c * dx0 + s * dy) + cu - 0.5f;
        float v = fy * (-s * dx0 + c * dy) + cv - 0.5f;
        Uint32* out = dst.data() + static_cast<size_t>(y) * static_cast<size_t>(dw);
        for (int x = 0; x < dw; ++x, u += du, v += dv)
        {
            if (!(u >= 0.0f && v >= 0.0f && u < uMax && v < vMax))
            {
                out[x] = 0;
                continue;
            }
            const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
            const auto fu = static_cast<Uint32>((u - static_cast<float>(x0)) * 256.0f);
            const auto fv = static_cast<Uint32>((v - static_cast<float>(y0)) * 256.0f);
            const Uint32* row = scratch.data() + static_cast<size_t>(y0) * static_cast<size_t>(pw) + x0;
            const Uint32 p = mix(mix(row[0], row[1], fu), mix(row[pw], row[pw + 1], fu), fv);
            const Uint32 a = p >> 24;
            if (a == 0)
            {
                out[x] = 0;
                continue;
            }
            const Uint32 k = kUnpremultiply[a];
            auto straight = [k](Uint32 channel) {
                return std::min<Uint32>(255u, (channel * k + 32768u) >> 16);
            };
            out[x] = a << 24 | straight((p >> 16) & 0xffu) << 16 | straight((p >> 8) & 0xffu) << 8 |
                     straight(p & 0xffu);
        }
    }
}

} // namespace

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

    // The picture upright at its drawn size, read back: the software renderer's own scaling,
    // then the turn done here (its rotation is the slow part, and blends with no way to
    // keep straight alpha).
    if (!m_scratch || m_scratchWidth < key.width || m_scratchHeight < key.height)
    {
        if (m_scratch) SDL_DestroyTexture(m_scratch);
        m_scratchWidth = std::max(m_scratchWidth, key.width);
        m_scratchHeight = std::max(m_scratchHeight, key.height);
        m_scratch = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      m_scratchWidth, m_scratchHeight);
        if (!m_scratch)
        {
            m_active = false; // this renderer cannot draw into textures; draw directly from now on
            return nullptr;
        }
    }
    m_upright.resize(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));

    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_GetRenderDrawColor(m_renderer, &dr, &dg, &db, &da);

    bool ok = SDL_SetRenderTarget(m_renderer, m_scratch) == 0;
    if (ok)
    {
        const SDL_Rect area{0, 0, key.width, key.height};
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        // the picture's own pixels, untinted and unblended; the turned copy is tinted when drawn
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(m_renderer, texture, &source, &area) == 0 &&
             SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_ARGB8888, m_upright.data(),
                                  key.width * 4) == 0;
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
    }
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_SetRenderDrawColor(m_renderer, dr, dg, db, da);

    SDL_Texture* turned = nullptr;
    if (ok)
    {
        m_turnedPixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        turnPixels(m_upright, key.width, key.height, m_turnedPixels, w, h, angle, key.flip, m_premultiplied);
        turned = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        ok = turned && SDL_UpdateTexture(turned, nullptr, m_turnedPixels.data(), w * 4) == 0;
    }
    if (!ok)
    {
        if (turned) SDL_DestroyTexture(turned);
        m_active = false;
        return nullptr;
    }
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(turned, SDL_ScaleModeLinear);

    ++m_builds;
    m_lru.push_front(Entry{key, turned, w, h, m_frame});
    m_map.emplace(key, m_lru.begin());
    m_bytes += bytes;
    // A copy drawn this frame may still be waiting in a frame's draw list: never freed here.
    while (m_bytes > kByteBudget && m_lru.size() > 1 && m_lru.back().lastFrame != m_frame)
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
