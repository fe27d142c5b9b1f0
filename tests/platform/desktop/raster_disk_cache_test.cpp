// Rasterised pictures kept on disk: read back as written, found only for the same SVG bytes
// and size, and a damaged file is ignored rather than drawn.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/sdl/raster_disk_cache.h"

namespace {

namespace fs = std::filesystem;

// Exercises storing and loading of rasterised pictures against a temporary folder named after the
// process id, so that test processes running at once do not share files. The fixture points the
// cache at a subfolder before a test and unsets it afterwards, because that setting lives outside
// the fixture and would outlast it. The tests paint a surface with gradient, store it under SVG
// text and a size, then load it back and compare the two with samePixels.
class RasterDiskCache : public ::testing::Test
{
protected:
    RasterDiskCache() : m_dir(fs::temp_directory_path() / ("pm_raster_cache_" + std::to_string(::getpid())))
    {
        fs::remove_all(m_dir);
        // The subfolder is not created here, so the first successful store has to create it.
        pm::setRasterCacheDir(m_dir / "rasters");
    }
    ~RasterDiskCache() override
    {
        pm::setRasterCacheDir({});
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
};

// Colour varies by column and row and alpha falls with x: pixel (2, 3) is red 18, green 21, blue
// 90, alpha 253. Swapped axes or lost alpha therefore show up in a comparison. The caller frees
// the surface.
SDL_Surface* gradient(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 9), static_cast<Uint8>(y * 7), 90,
                            static_cast<Uint8>(255 - x));
    return s;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    // Rows are compared one by one over width * 4 bytes, since the pitch may include padding and
    // may differ between the surfaces.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(RasterDiskCache, KeepsPixelsPerContentAndSizeAndIgnoresADamagedFile)
{
    const std::string svg = "<svg width='10' height='6'/>", other = "<svg width='10' height='7'/>";
    EXPECT_EQ(pm::loadCachedRaster(svg, 10, 6), nullptr); // nothing kept yet
    SDL_Surface* made = gradient(10, 6);
    ASSERT_TRUE(pm::storeCachedRaster(svg, 10, 6, *made));

    SDL_Surface* back = pm::loadCachedRaster(svg, 10, 6);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(samePixels(made, back));
    SDL_FreeSurface(back);
    EXPECT_EQ(pm::loadCachedRaster(other, 10, 6), nullptr) << "another picture's pixels";
    EXPECT_EQ(pm::loadCachedRaster(svg, 20, 12), nullptr) << "another size's pixels";

    // A file cut short (a full disk, a damaged file) is not drawn.
    for (const auto& entry : fs::directory_iterator(m_dir / "rasters"))
        fs::resize_file(entry.path(), fs::file_size(entry.path()) - 7);
    EXPECT_EQ(pm::loadCachedRaster(svg, 10, 6), nullptr);
    ASSERT_TRUE(pm::storeCachedRaster(svg, 10, 6, *made)); // and is written again whole
    back = pm::loadCachedRaster(svg, 10, 6);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(samePixels(made, back));
    SDL_FreeSurface(back);
    SDL_FreeSurface(made);
}

TEST_F(RasterDiskCache, NoFolderKeepsNothing)
{
    pm::setRasterCacheDir({});
    SDL_Surface* made = gradient(4, 4);
    EXPECT_FALSE(pm::storeCachedRaster("x", 4, 4, *made));
    EXPECT_EQ(pm::loadCachedRaster("x", 4, 4), nullptr);
    // The constructor removed this folder and nothing here recreates it, so its absence shows that
    // the refused store left no files in it.
    EXPECT_FALSE(fs::exists(m_dir));
    SDL_FreeSurface(made);
}

} // namespace
