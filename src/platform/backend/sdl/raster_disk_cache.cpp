/*
 * Keeps rasterised pictures as files of a small header followed by tightly packed rows of
 * four-byte pixels. Storing and loading build the same file name from the SVG's bytes and the
 * requested size, and share one folder held for the whole process, which must be set before either
 * does anything. A load checks the header before it allocates a surface, and a store writes beside
 * the final file before renaming it.
 */
#include "platform/backend/sdl/raster_disk_cache.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace pm {

namespace fs = std::filesystem;

namespace {
constexpr std::array<char, 8> kMagic = {'P', 'M', 'R', 'A', 'S', 'T', 'R', '1'};
constexpr int kLargestSide = 16384;

fs::path& folder()
{
    static fs::path dir;
    return dir;
}

// 64-bit FNV-1a. The cast to unsigned matters where char is signed: a byte of 0x80 or more would
// otherwise be sign-extended and flip the hash's upper bits.
uint64_t fnv1a(std::span<const char> bytes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h;
}

fs::path fileFor(std::span<const char> svg, int width, int height)
{
    // The longest name takes 64 characters and a terminator. A 1000-byte picture at 64 by 32 ends
    // in -1000-64x32.px after 16 hash digits.
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%zu-%dx%d.px", static_cast<unsigned long long>(fnv1a(svg)),
                  svg.size(), width, height);
    return folder() / name;
}

// Written and read as raw memory, 20 bytes in the machine's own byte order; a changed layout needs
// a changed kMagic, or old files would be misread.
struct Header
{
    std::array<char, 8> magic;
    uint32_t format, width, height;
};
} // namespace

fs::path defaultRasterCacheDir()
{
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "pellowmere" / "rasters";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return fs::path(home) / ".cache" / "pellowmere" / "rasters";
    return {};
}

void setRasterCacheDir(const fs::path& dir)
{
    folder() = dir;
}

const fs::path& rasterCacheDir()
{
    return folder();
}

SDL_Surface* loadCachedRaster(std::span<const char> svg, int width, int height)
{
    if (folder().empty()) return nullptr;
    std::ifstream in(fileFor(svg, width, height), std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic) return nullptr;
    if (h.width == 0 || h.height == 0 || h.width > kLargestSide || h.height > kLargestSide ||
        SDL_BYTESPERPIXEL(h.format) != 4 || SDL_ISPIXELFORMAT_FOURCC(h.format))
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height),
                                                    32, h.format);
    if (!s) return nullptr;
    const size_t row = static_cast<size_t>(h.width) * 4;
    // Rows are read singly because the surface's pitch may exceed width times four, while the file
    // has no padding.
    for (int y = 0; y < s->h; ++y)
        if (!in.read(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                     static_cast<std::streamsize>(row)))
        {
            SDL_FreeSurface(s);
            return nullptr;
        }
    return s;
}

bool storeCachedRaster(std::span<const char> svg, int width, int height, const SDL_Surface& surface)
{
    if (folder().empty() || !surface.format || surface.format->BytesPerPixel != 4 || surface.w <= 0 ||
        surface.h <= 0)
        return false;
    std::error_code ec;
    fs::create_directories(folder(), ec);
    const fs::path file = fileFor(svg, width, height);
    fs::path temporary = file;
    // The process number keeps two running copies from writing the same temporary file.
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const Header h{kMagic, surface.format->format, static_cast<uint32_t>(surface.w),
                       static_cast<uint32_t>(surface.h)};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        const size_t row = static_cast<size_t>(surface.w) * 4;
        for (int y = 0; y < surface.h && out; ++y)
            out.write(static_cast<const char*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch,
                      static_cast<std::streamsize>(row));
        out.flush();
        if (!out)
        {
            out.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

} // namespace pm
