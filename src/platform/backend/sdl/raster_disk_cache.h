// Rasterised SVG pictures kept on disk, so that a second start draws its first frame without
// rasterising: one file per picture and size, named by a hash of the SVG's bytes (so an
// edited picture never meets its old pixels) and the size. Files are written whole under a
// temporary name and renamed; one that is short or malformed is ignored and made again.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <span>

namespace pm {

// $XDG_CACHE_HOME/pellowmere/rasters (or ~/.cache/pellowmere/rasters); empty when neither
// is known.
std::filesystem::path defaultRasterCacheDir();

// The folder the cache uses from now on; empty (the default) keeps nothing on disk.
void setRasterCacheDir(const std::filesystem::path& dir);
const std::filesystem::path& rasterCacheDir();

// The pixels kept for `svg` at `width`×`height`, as a surface the caller frees; null when
// there are none (or no folder is set).
SDL_Surface* loadCachedRaster(std::span<const char> svg, int width, int height);
// Keeps `surface` (32-bit pixels) as the raster of `svg` at `width`×`height`; false when it
// could not be written (nothing else happens then).
bool storeCachedRaster(std::span<const char> svg, int width, int height, const SDL_Surface& surface);

} // namespace pm
