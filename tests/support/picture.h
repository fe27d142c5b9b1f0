// A PNG the game wrote, read back as RGBA for the picture tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/math/vec.h"

namespace pm::test {

class Picture
{
public:
    explicit Picture(const std::filesystem::path& file)
    {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture()
    {
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool valid() const { return m_surface != nullptr; }
    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }
    SDL_Color at(int x, int y) const
    {
        const auto* p = static_cast<const Uint8*>(m_surface->pixels) +
                        static_cast<ptrdiff_t>(y) * m_surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel under a screen point, held inside the picture.
    SDL_Color at(Vec2 point) const
    {
        return at(std::clamp(static_cast<int>(point.x), 0, m_surface->w - 1),
                  std::clamp(static_cast<int>(point.y), 0, m_surface->h - 1));
    }

private:
    SDL_Surface* m_surface = nullptr;
};

// The largest difference of one colour channel.
inline int distance(SDL_Color a, SDL_Color b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace pm::test
