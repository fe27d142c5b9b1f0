// For the renderer tests: an engine frame drawn off-screen by the software renderer into a
// plain surface, questions about what colour landed where, and small scenes built in code
// (a canvas in pixels, solid panels, pictures made of colour bands).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/render2d/sprite.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pm::test {

// A colour as the picture stores it, for comparisons.
inline SDL_Color bytes(Color c)
{
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

inline bool near(SDL_Color got, Color want, int tolerance)
{
    const SDL_Color w = bytes(want);
    return std::abs(got.r - w.r) <= tolerance && std::abs(got.g - w.g) <= tolerance &&
           std::abs(got.b - w.b) <= tolerance;
}

class Offscreen
{
public:
    static constexpr int kTolerance = 24;

    explicit Offscreen(Vec2 size)
        : m_width(static_cast<int>(size.x)), m_height(static_cast<int>(size.y)),
          m_surface(SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr)
    {
        if (!m_renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        m_scene = std::make_unique<SceneRenderer>(m_renderer);
    }
    ~Offscreen()
    {
        m_scene.reset();
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    void draw(Engine& engine)
    {
        m_scene->draw(engine, {static_cast<float>(m_width), static_cast<float>(m_height)});
        SDL_RenderFlush(m_renderer);
    }

    SDL_Color at(int x, int y) const
    {
        const auto* row =
            static_cast<const Uint8*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch;
        Uint32 pixel = 0;
        std::memcpy(&pixel, row + x * 4, 4);
        SDL_Color c;
        SDL_GetRGBA(pixel, m_surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    // Pixels in `area` (x, y top-left; the whole picture when empty) that pass `test`.
    int count(const std::function<bool(SDL_Color)>& test, SDL_Rect area = {}) const
    {
        int n = 0;
        forEach(area, [&](int x, int y) { n += test(at(x, y)) ? 1 : 0; });
        return n;
    }
    int count(Color c, SDL_Rect area = {}, int tolerance = kTolerance) const
    {
        return count([&](SDL_Color p) { return near(p, c, tolerance); }, area);
    }

    // The box around the pixels in `area` that pass `test`; empty (w = 0) when none do.
    SDL_Rect bounds(const std::function<bool(SDL_Color)>& test, SDL_Rect area = {}) const
    {
        int x0 = m_width, y0 = m_height, x1 = -1, y1 = -1;
        forEach(area, [&](int x, int y) {
            if (!test(at(x, y))) return;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        });
        return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    SDL_Rect bounds(Color c, SDL_Rect area = {}, int tolerance = kTolerance) const
    {
        return bounds([&](SDL_Color p) { return near(p, c, tolerance); }, area);
    }

    SceneRenderer& scene() { return *m_scene; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    template <class F> void forEach(SDL_Rect area, F&& f) const
    {
        if (area.w <= 0 || area.h <= 0) area = {0, 0, m_width, m_height};
        const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
        const int x1 = std::min(m_width, area.x + area.w), y1 = std::min(m_height, area.y + area.h);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                f(x, y);
    }

    int m_width, m_height;
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    std::unique_ptr<SceneRenderer> m_scene;
};

// A root canvas one unit per screen pixel, so rectangles read as pixels (y up).
inline Canvas& pixelCanvas(Engine& e, int sortingOrder = 0, const std::string& name = "Canvas")
{
    GameObject& o = e.createObject(name);
    o.addComponent<RectTransform>();
    auto& canvas = o.addComponent<Canvas>();
    canvas.setScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas.setSortingOrder(sortingOrder);
    return canvas;
}

// A rectangle of `parent` at `r` (canvas units from the lower-left, y up).
inline RectTransform& rectAt(Engine& e, const std::string& name, Transform& parent, Rect r)
{
    auto& rt = e.createObject(name, &parent).addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setSizeDelta(r.size());
    rt.setAnchoredPosition({r.x, r.y});
    return rt;
}

inline Image& panelAt(Engine& e, const std::string& name, Transform& parent, Rect r, Color c)
{
    auto& img = rectAt(e, name, parent, r).gameObject().addComponent<Image>();
    img.setColor(c);
    return img;
}

// A picture of `w` x `h` pixels coloured by `paint(x, y)` (y from the top row down).
inline std::shared_ptr<Texture> paintedTexture(int w, int h, const std::function<Color(int, int)>& paint)
{
    auto t = std::make_shared<Texture>();
    t->name = "painted";
    t->width = w;
    t->height = h;
    t->rgba.resize(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const SDL_Color c = bytes(paint(x, y));
            Uint8* p = &t->rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = static_cast<Uint8>(std::lround(paint(x, y).a * 255));
        }
    return t;
}

inline SpritePtr spriteOf(std::shared_ptr<const Texture> t, float pixelsPerUnit = 100)
{
    auto s = std::make_shared<Sprite>();
    s->name = t->name;
    s->rect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
    s->pixelsPerUnit = pixelsPerUnit;
    s->texture = std::move(t);
    return s;
}

// Screen y (top-left origin) of a canvas y (lower-left origin) on a screen `height` tall.
inline int screenY(float canvasY, int height)
{
    return height - static_cast<int>(canvasY);
}

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kYellow{1, 1, 0};

} // namespace pm::test
