// Quads become SDL copies: a plain copy when the picture is upright, flips for mirror
// images and half turns, and a rotated copy only when the picture is really turned.
#include "platform/backend/sdl/render_painter.h"

#include <algorithm>
#include <cmath>

namespace pm {

namespace {
constexpr float kPi = 3.14159265358979f;
// Below this many degrees a turn is drawn as none (a tween settling leaves crumbs).
constexpr float kUprightDegrees = 0.01f;

Uint8 toByte(float channel)
{
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

SDL_Color toSdlColor(Color c)
{
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void RenderPainter::begin(Vec2 screen, Vec2 output)
{
    const Rect fitted = fitCentred(output, screen);
    m_scale = screen.x > 0 ? fitted.width / screen.x : 1.0f;
    m_offset = {fitted.x, fitted.y};
    m_rotations.endFrame();
    // Plain fills and untextured triangles blend like pictures do.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void RenderPainter::clear(Color c)
{
    const SDL_Color col = toSdlColor(c);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, 255);
    SDL_RenderClear(m_renderer);
}

void RenderPainter::setClip(const Rect* screenRect)
{
    if (!screenRect)
    {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const Vec2 lo = toOutput({screenRect->x, screenRect->y});
    const Vec2 hi = toOutput({screenRect->xMax(), screenRect->yMax()});
    const int x0 = static_cast<int>(std::lround(lo.x)), y0 = static_cast<int>(std::lround(lo.y));
    const int x1 = static_cast<int>(std::lround(hi.x)), y1 = static_cast<int>(std::lround(hi.y));
    // SDL reads an empty clip rectangle as "no clip", so nothing visible is clipped to a pixel off-screen.
    const SDL_Rect clip = (x1 > x0 && y1 > y0) ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void RenderPainter::drawTexture(SDL_Texture* texture, const SDL_FRect& source, const ScreenQuad& quad,
                                Color tint)
{
    const SDL_Color col = toSdlColor(tint);
    if (!texture || col.a == 0) return;
    const Vec2 a = toOutput(quad.topLeft);
    const Vec2 u = toOutput(quad.topRight) - a;
    const Vec2 v = toOutput(quad.bottomLeft) - a;
    const float w = u.length(), h = v.length();
    if (w < 1e-3f || h < 1e-3f) return;

    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    const int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
    const SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::ceil(source.x + source.w)) - sx),
                       std::max(1, static_cast<int>(std::ceil(source.y + source.h)) - sy)};
    const Vec2 centre = a + (u + v) * 0.5f;
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};

    double angle = static_cast<double>(std::atan2(u.y, u.x) * 180.0f / kPi);
    const bool mirrored = u.x * v.y - u.y * v.x < 0;
    // Upright and half-turned pictures are flips, which SDL draws without rotating pixels.
    int flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (std::abs(std::abs(angle) - 180.0) < static_cast<double>(kUprightDegrees))
    {
        flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        angle = 0;
    }
    if (std::abs(angle) < static_cast<double>(kUprightDegrees))
    {
        if (flip == SDL_FLIP_NONE)
        {
            SDL_RenderCopyF(m_renderer, texture, &src, &dst);
            return;
        }
        angle = 0;
    }
    if (m_rotations.draw(texture, src, {centre.x, centre.y}, {w, h}, angle,
                         static_cast<SDL_RendererFlip>(flip)))
        return;
    SDL_RenderCopyExF(m_renderer, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void RenderPainter::fillQuad(const ScreenQuad& quad, Color colour)
{
    const SDL_Color col = toSdlColor(colour);
    if (col.a == 0) return;
    const Vec2 a = toOutput(quad.topLeft);
    const Vec2 b = toOutput(quad.topRight);
    const Vec2 c = toOutput(quad.bottomLeft);
    if (std::abs(b.y - a.y) < 1e-3f && std::abs(c.x - a.x) < 1e-3f)
    {
        const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, c.y), std::abs(b.x - a.x), std::abs(c.y - a.y)};
        SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
        // An opaque fill covers what is under it: no blending (the software renderer draws
        // a full-screen background several times faster so).
        if (col.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(m_renderer, &r);
        if (col.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    const Vec2 d = b + (c - a);
    auto vertex = [&](Vec2 p) { return SDL_Vertex{{p.x, p.y}, col, {0, 0}}; };
    const SDL_Vertex tris[6] = {vertex(a), vertex(b), vertex(c), vertex(b), vertex(d), vertex(c)};
    SDL_RenderGeometry(m_renderer, nullptr, tris, 6, nullptr, 0);
}

void RenderPainter::drawTriangles(SDL_Texture* texture, std::span<SDL_Vertex> vertices)
{
    if (vertices.size() < 3) return;
    for (SDL_Vertex& v : vertices)
    {
        const Vec2 p = toOutput({v.position.x, v.position.y});
        v.position = {p.x, p.y};
    }
    if (texture)
    {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size() / 3 * 3),
                       nullptr, 0);
}

} // namespace pm
