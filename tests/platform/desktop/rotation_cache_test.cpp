// Turned pictures on the software renderer: drawn through the cached turned copy they land
// as a direct rotated copy does, tinted the same; a texture made where a freed one was never
// shows the freed one's copy; the cache frees what is no longer drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend/sdl/render_painter.h"

namespace {

struct Target
{
    static constexpr int kSize = 160;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Color at(int x, int y) const
    {
        Uint32 p = 0;
        std::memcpy(&p, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        SDL_Color c;
        SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    void clear()
    {
        SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
        SDL_RenderClear(renderer);
    }
};

// A 64×48 picture in colour bands, its outer rim half transparent.
SDL_Texture* bands(SDL_Renderer* r, Uint8 red)
{
    constexpr int w = 64, h = 48;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            const Uint32 p = SDL_MapRGBA(s->format, red, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 5),
                                         edge ? 90 : 255);
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &p, 4);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// The quad of a 64×48 picture centred at (80, 80), turned by `degrees`.
pm::ScreenQuad turned(float degrees, float scale = 1)
{
    const float a = degrees * 3.14159265f / 180.0f;
    const pm::Vec2 u{std::cos(a) * scale, std::sin(a) * scale}, v{-std::sin(a) * scale, std::cos(a) * scale};
    const pm::Vec2 c{80, 80};
    const pm::Vec2 tl = c - u * 32 - v * 24;
    return {tl, tl + u * 64, tl + v * 48};
}

// Pixels of `a` and `b` more than 12 apart in a channel, away from the turned picture's
// outline and its half-transparent rim (two pixels either side), where the two ways of
// filtering an edge may differ; a quarter turn has nothing to filter, so it compares all.
int pixelsApart(const Target& a, const Target& b, float degrees, bool wholePicture)
{
    const float rad = degrees * 3.14159265f / 180.0f;
    int apart = 0;
    for (int y = 0; y < Target::kSize; ++y)
        for (int x = 0; x < Target::kSize; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - 80, dy = static_cast<float>(y) + 0.5f - 80;
            const float qx = std::abs(std::cos(rad) * dx + std::sin(rad) * dy);
            const float qy = std::abs(-std::sin(rad) * dx + std::cos(rad) * dy);
            const bool inside = qx < 27 && qy<19, outside = qx> 34 || qy > 26;
            if (!inside && !outside && !wholePicture) continue;
            const SDL_Color p = a.at(x, y), q = b.at(x, y);
            apart += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 12 ? 1 : 0;
        }
    return apart;
}

TEST(RotationCache, ATurnedPictureLandsAsADirectRotatedCopyTintIncluded)
{
    Target cached, direct;
    pm::RenderPainter painter(cached.renderer);
    ASSERT_TRUE(painter.rotations().active());
    SDL_Texture* tc = bands(cached.renderer, 200);
    SDL_Texture* td = bands(direct.renderer, 200);
    const pm::Color tint{1.0f, 0.5f, 0.8f, 0.7f};
    for (int frame = 0; frame < 4; ++frame) // a build, then a hit, at each angle
    {
        const float degrees = frame < 2 ? 30.0f : 90.0f;
        cached.clear();
        painter.begin({160, 160}, {160, 160});
        painter.drawTexture(tc, {0, 0, 64, 48}, turned(degrees), tint);
        SDL_RenderFlush(cached.renderer);

        direct.clear();
        const SDL_Color t = pm::toSdlColor(tint);
        SDL_SetTextureColorMod(td, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(td, t.a);
        const SDL_Rect src{0, 0, 64, 48};
        const SDL_FRect dst{48, 56, 64, 48};
        SDL_RenderCopyExF(direct.renderer, td, &src, &dst, static_cast<double>(degrees), nullptr,
                          SDL_FLIP_NONE);
        SDL_RenderFlush(direct.renderer);

        EXPECT_EQ(pixelsApart(cached, direct, degrees, degrees == 90.0f), 0) << "frame " << frame;
        EXPECT_EQ(painter.rotations().builds(), frame < 2 ? 1u : 2u);
    }
    // the middle of the picture is the picture's colour, tinted, over the background
    const SDL_Color mid = cached.at(80, 80);
    EXPECT_NEAR(mid.r, 0.7 * 200 * 1.0 + 0.3 * 20, 6);
    SDL_DestroyTexture(tc);
    SDL_DestroyTexture(td);
}

TEST(RotationCache, ANewTextureNeverShowsAFreedOnesTurnedCopy)
{
    Target target;
    pm::RenderPainter painter(target.renderer);
    for (const Uint8 red : {255, 0, 255, 0})
    {
        SDL_Texture* t = bands(target.renderer, red); // often at the freed one's address
        target.clear();
        painter.begin({160, 160}, {160, 160});
        painter.drawTexture(t, {0, 0, 64, 48}, turned(-4.5f), pm::Color::white());
        SDL_RenderFlush(target.renderer);
        EXPECT_NEAR(target.at(80, 80).r, red, 2);
        SDL_DestroyTexture(t);
    }
}

TEST(RotationCache, CopiesNotDrawnForAWhileAreFreed)
{
    Target target;
    pm::RenderPainter painter(target.renderer);
    SDL_Texture* t = bands(target.renderer, 100);
    for (const float degrees : {1.0f, 2.0f, 2.1f, 3.0f}) // 2.1 rounds to the 2° copy
    {
        painter.begin({160, 160}, {160, 160});
        painter.drawTexture(t, {0, 0, 64, 48}, turned(degrees), pm::Color::white());
    }
    EXPECT_EQ(painter.rotations().entries(), 3u);
    EXPECT_GT(painter.rotations().bytes(), 0u);
    for (int frame = 0; frame <= pm::RotationCache::kIdleFrames + 1; ++frame)
    {
        painter.begin({160, 160}, {160, 160});
        painter.drawTexture(t, {0, 0, 64, 48}, turned(3.0f), pm::Color::white());
    }
    EXPECT_EQ(painter.rotations().entries(), 1u);
    SDL_DestroyTexture(t);
}

// A turned picture that also breathes (grows and shrinks by a couple of per cent) reuses
// the copy of its size step, drawn to the size asked for, instead of turning a new one each
// frame.
TEST(RotationCache, ABreathingTurnedPictureReusesItsCopy)
{
    Target target;
    pm::RenderPainter painter(target.renderer);
    SDL_Texture* t = bands(target.renderer, 100);
    for (const float scale : {1.0f, 1.004f, 1.008f, 1.012f, 1.008f, 1.004f, 1.0f})
    {
        target.clear();
        painter.begin({160, 160}, {160, 160});
        painter.drawTexture(t, {0, 0, 64, 48}, turned(4.0f, scale), pm::Color::white());
        SDL_RenderFlush(target.renderer);
        EXPECT_NEAR(target.at(80, 80).r, 100, 2) << "scale " << scale;
    }
    EXPECT_LE(painter.rotations().builds(), 2u);
    SDL_DestroyTexture(t);
}

} // namespace
