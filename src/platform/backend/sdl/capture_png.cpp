// Read-back, PNG writing, and the off-screen screenshot: a software renderer on a plain
// surface needs no window and no video subsystem, so it works with no display at all.
#include "platform/backend/sdl/capture_png.h"

#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
bool pictureSize(Vec2 size, int& width, int& height, const std::string& shown)
{
    width = static_cast<int>(std::lround(size.x));
    height = static_cast<int>(std::lround(size.y));
    // The largest a renderer is asked for in practice; more is a wrong argument, not a picture.
    constexpr int kMaxSide = 16384;
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) return true;
    Log::error("Screenshot" + (shown.empty() ? "" : " '" + shown + "'") + ": " + std::to_string(size.x) +
               "x" + std::to_string(size.y) + " is not a picture size (1 to " + std::to_string(kMaxSide) +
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

namespace {
// An SDL stream that writes into a growing byte vector.
struct Sink
{
    std::vector<uint8_t>* bytes;
    Sint64 at;
};
Sink& sinkOf(SDL_RWops* rw)
{
    return *static_cast<Sink*>(rw->hidden.unknown.data1);
}
Sint64 sinkSize(SDL_RWops* rw)
{
    return static_cast<Sint64>(sinkOf(rw).bytes->size());
}
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    Sink& sink = sinkOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink.at : sinkSize(rw);
    if (base + offset < 0) return SDL_SetError("seek before the start of a PNG");
    sink.at = base + offset;
    return sink.at;
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t)
{
    return 0;
}
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    Sink& sink = sinkOf(rw);
    const size_t n = size * count;
    const size_t start = static_cast<size_t>(sink.at);
    if (sink.bytes->size() < start + n) sink.bytes->resize(start + n);
    if (n > 0) std::memcpy(sink.bytes->data() + start, data, n);
    sink.at += static_cast<Sint64>(n);
    return count;
}
int sinkClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}
} // namespace

bool encodePng(SDL_Surface* surface, std::vector<uint8_t>& png)
{
    png.clear();
    Sink sink{&png, 0};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
    {
        Log::error(std::string("A PNG could not be encoded: ") + SDL_GetError());
        return false;
    }
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->hidden.unknown.data1 = &sink;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || png.empty())
    {
        Log::error(std::string("A PNG could not be encoded: ") + IMG_GetError());
        return false;
    }
    return true;
}

bool SceneRenderer::savePng(const std::filesystem::path& file, Vec2 outputSize)
{
    int width = 0, height = 0;
    if (!pictureSize(outputSize, width, height, file.string())) return false;
    SDL_Surface* s = readTarget(m_renderer, width, height);
    if (!s) return false;
    const bool ok = writePng(s, file);
    SDL_FreeSurface(s);
    return ok;
}

namespace {
// Draws the engine's frame into a software renderer of `size` pixels and hands `use` the
// renderer; false with a logged error naming `shown` when there is none.
template <typename Use> bool withOffscreenFrame(Engine& engine, Vec2 size, const std::string& shown, Use use)
{
    int width = 0, height = 0;
    if (!pictureSize(size, width, height, shown)) return false;
    // The software renderer's own format, so pictures blend onto it on its fastest path.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer)
    {
        Log::error("Screenshot" + (shown.empty() ? "" : " '" + shown + "'") +
                   ": no software renderer: " + SDL_GetError());
        if (target) SDL_FreeSurface(target);
        return false;
    }
    bool ok = false;
    {
        SceneRenderer scene(renderer);
        scene.draw(engine, size);
        ok = use(scene, renderer, width, height);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return ok;
}
} // namespace

bool renderScreenshot(Engine& engine, Vec2 size, const std::filesystem::path& file)
{
    return withOffscreenFrame(
        engine, size, file.string(),
        [&](SceneRenderer& scene, SDL_Renderer*, int, int) { return scene.savePng(file, size); });
}

bool renderScreenshot(Engine& engine, Vec2 size, std::vector<uint8_t>& png)
{
    return withOffscreenFrame(engine, size, "",
                              [&](SceneRenderer&, SDL_Renderer* renderer, int width, int height) {
                                  SDL_Surface* s = readTarget(renderer, width, height);
                                  if (!s) return false;
                                  const bool ok = encodePng(s, png);
                                  SDL_FreeSurface(s);
                                  return ok;
                              });
}

} // namespace pm
