// Read-back, PNG writing, and the off-screen screenshot: a software renderer on a plain
// surface needs no window and no video subsystem, so it works with no display at all.
#include "platform/backend/sdl/capture_png.h"

#include <SDL_image.h>

#include <cmath>
#include <string>

#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
bool pictureSize(Vec2 size, int& width, int& height, const std::filesystem::path& file)
{
    width = static_cast<int>(std::lround(size.x));
    height = static_cast<int>(std::lround(size.y));
    // The largest a renderer is asked for in practice; more is a wrong argument, not a picture.
    constexpr int kMaxSide = 16384;
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) return true;
    Log::error("Screenshot '" + file.string() + "': " + std::to_string(size.x) + "x" +
               std::to_string(size.y) + " is not a picture size (1 to " + std::to_string(kMaxSide) +
               " pixels a side)");
    return false;
}
} // namespace

SDL_Surface* readTarget(SDL_Renderer* renderer, int width, int height)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
    {
        Log::error(std::string("The frame could not be read back: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
    {
        Log::error(std::string("The frame could not be read back: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    // A screen has no holes: whatever alpha the target kept, the picture is opaque.
    for (int y = 0; y < height; ++y)
    {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = 255;
    }
    return s;
}

bool writePng(SDL_Surface* surface, const std::filesystem::path& file)
{
    if (file.empty())
    {
        Log::error("A screenshot needs a file name");
        return false;
    }
    if (IMG_SavePNG(surface, file.c_str()) != 0)
    {
        Log::error("Screenshot '" + file.string() + "' could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

bool SceneRenderer::savePng(const std::filesystem::path& file, Vec2 outputSize)
{
    int width = 0, height = 0;
    if (!pictureSize(outputSize, width, height, file)) return false;
    SDL_Surface* s = readTarget(m_renderer, width, height);
    if (!s) return false;
    const bool ok = writePng(s, file);
    SDL_FreeSurface(s);
    return ok;
}

bool renderScreenshot(Engine& engine, Vec2 size, const std::filesystem::path& file)
{
    int width = 0, height = 0;
    if (!pictureSize(size, width, height, file)) return false;
    // The software renderer's own format, so pictures blend onto it on its fastest path.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer)
    {
        Log::error("Screenshot '" + file.string() + "': no software renderer: " + SDL_GetError());
        if (target) SDL_FreeSurface(target);
        return false;
    }
    bool ok = false;
    {
        SceneRenderer scene(renderer);
        scene.draw(engine, size);
        ok = scene.savePng(file, size);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return ok;
}

} // namespace pm
