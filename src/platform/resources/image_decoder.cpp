// IMG_Load_RW / IMG_LoadSizedSVG_RW, then SDL_ConvertSurfaceFormat to RGBA bytes.
#include "platform/resources/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace pm {

namespace {
// Turns PNG and SVG files into RGBA textures and wraps a texture as a sprite. Both decoders end in
// the same copy step, which takes over the surface it is given; failures are logged with the file
// and a reason and come back as a null pointer. SVG text is read into memory and its root tag
// yields a pixel size, which is checked before the rasteriser starts. Measuring stops after that
// check and returns a texture without pixels.
std::shared_ptr<Texture> failed(const std::filesystem::path& file, const std::string& reason)
{
    Log::error("Sprite '" + file.string() + "' could not be decoded: " + reason);
    return nullptr;
}

// Copies `surface` (freed here) into a texture as R, G, B, A bytes, rows top to bottom.
std::shared_ptr<Texture> toTexture(SDL_Surface* surface, const std::filesystem::path& file, std::string name)
{
    // Callers pass the loader's result straight in, so a failed load arrives here as null.
    if (!surface) return failed(file, IMG_GetError());
    // RGBA32 names the byte order in memory, so the bytes are R, G, B, A whatever the machine's
    // endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check below, so a failed conversion does not leak the source.
    SDL_FreeSurface(surface);
    if (!rgba) return failed(file, SDL_GetError());

    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->sourcePath = file.string();
    const auto rowBytes = static_cast<size_t>(rgba->w) * 4;
    texture->rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its visible row, while the
    // texture is tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

bool readFile(const std::filesystem::path& file, std::vector<char>& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    // Only a read error counts as failure; an empty file succeeds here and is turned down later by
    // svgPixelSize().
    return !in.bad();
}
} // namespace

std::shared_ptr<Texture> decodePngFile(const std::filesystem::path& file, std::string name)
{
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return failed(file, SDL_GetError());
    // The 1 makes SDL_image close `rw`, also when loading fails.
    return toTexture(IMG_Load_RW(rw, 1), file, std::move(name));
}

namespace {
// One length of the root element as the rasteriser reads it at 96 dots an inch: a bare number
// or one in px, pt, pc, mm, cm or in. 0 when it is another kind (a percentage, font units).
float svgLength(std::string_view value)
{
    struct Unit
    {
        std::string_view suffix;
        float pixels;
    };
    static constexpr Unit kUnits[] = {{"px", 1.0f},          {"pt", 96.0f / 72.0f}, {"pc", 16.0f},
                                      {"mm", 96.0f / 25.4f}, {"cm", 96.0f / 2.54f}, {"in", 96.0f}};
    float factor = 1.0f;
    // The value must be longer than the suffix, so a bare "px" stays whole and fails as a number
    // below. "72pt" becomes 72 * 96 / 72 = 96 pixels.
    for (const Unit& u : kUnits)
        if (value.size() > u.suffix.size() && value.substr(value.size() - u.suffix.size()) == u.suffix)
        {
            value.remove_suffix(u.suffix.size());
            factor = u.pixels;
            break;
        }
    float out = 0;
    const auto r = std::from_chars(value.data(), value.data() + value.size(), out);
    // The number must use up the whole text: "100%" and "2em" leave characters over and give 0.
    // `!(out > 0)` also rejects NaN.
    if (r.ec != std::errc() || r.ptr != value.data() + value.size() || !(out > 0) || !std::isfinite(out))
        return 0;
    return out * factor;
}

// The value of `name="..."` (or '...') inside the root element's tag; nullopt when absent.
std::optional<std::string_view> svgAttribute(std::string_view tag, std::string_view name)
{
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1))
    {
        // A name counts only after white space, so looking for "width" passes over the end of
        // `stroke-width="2"` and goes on to the real attribute.
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                          tag[at - 1] == '\r');
        const size_t quote = at + name.size() + 1;
        // The length test comes before the characters are read, so a name at the very end of the
        // tag is not read past.
        if (!wordStart || quote >= tag.size() || tag[at + name.size()] != '=' ||
            (tag[quote] != '"' && tag[quote] != '\''))
            continue;
        const size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(quote + 1, end - quote - 1);
    }
    return std::nullopt;
}

// Width and height of the viewBox "x y width height"; false unless both are above 0.
bool viewBoxSize(std::string_view box, float& width, float& height)
{
    // "0 0 64 32" gives 64 by 32. The first two numbers are not used but must parse; spaces, line
    // breaks and commas all separate.
    float v[4] = {};
    const char* at = box.data();
    const char* const end = box.data() + box.size();
    for (float& out : v)
    {
        while (at < end && (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r'))
            ++at;
        const auto r = std::from_chars(at, end, out);
        if (r.ec != std::errc() || !std::isfinite(out)) return false;
        at = r.ptr;
    }
    width = v[2];
    height = v[3];
    return width > 0 && height > 0;
}

// The picture's size in pixels at `rasterScale`, from its root element: width and height, or
// the viewBox when both are absent (as the rasteriser sizes it). Empty `why` when it has one
// that is within the largest picture the game makes.
std::string svgPixelSize(std::string_view text, float rasterScale, int& width, int& height)
{
    if (!(rasterScale > 0.0f) || !std::isfinite(rasterScale))
        return "raster scale " + std::to_string(rasterScale) + " is not a positive number";
    if (text.empty()) return "the file is empty";
    const size_t open = text.find("<svg");
    // A missing "<svg" is carried over as npos, so the one test below covers both a missing
    // element and an unclosed tag.
    const size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (close == std::string_view::npos) return "it has no <svg> element";
    const std::string_view tag = text.substr(open, close - open);
    const auto w = svgAttribute(tag, "width"), h = svgAttribute(tag, "height");
    float authoredW = 0, authoredH = 0;
    if (w || h)
    {
        // As soon as one of the two is present the viewBox is not consulted, and the absent one
        // counts as 0, which is refused.
        authoredW = w ? svgLength(*w) : 0;
        authoredH = h ? svgLength(*h) : 0;
        if (authoredW <= 0 || authoredH <= 0)
            return "its width and height (\"" + std::string(w.value_or("")) + "\", \"" +
                   std::string(h.value_or("")) + "\") are not both lengths above 0";
    }
    else if (const auto box = svgAttribute(tag, "viewBox"); !box || !viewBoxSize(*box, authoredW, authoredH))
        return "its <svg> element gives no size (a width and height, or a viewBox)";
    // Rounds up to whole pixels, with a small allowance for float error: 10 units at scale 1.1f
    // come to slightly over 11 and would otherwise become 12.
    const double pixelsW =
        std::ceil(static_cast<double>(authoredW) * static_cast<double>(rasterScale) - 1e-3);
    const double pixelsH =
        std::ceil(static_cast<double>(authoredH) * static_cast<double>(rasterScale) - 1e-3);
    // Compared while still double, so a huge size is refused before the casts to int, which it
    // could overflow.
    if (pixelsW > kMaxPictureSide || pixelsH > kMaxPictureSide)
        return "it would be " + std::to_string(static_cast<long long>(pixelsW)) + "x" +
               std::to_string(static_cast<long long>(pixelsH)) + " pixels; a picture is at most " +
               std::to_string(kMaxPictureSide) + " pixels a side";
    // A tiny picture can round to 0 after the allowance; it still gets one pixel.
    width = std::max(1, static_cast<int>(pixelsW));
    height = std::max(1, static_cast<int>(pixelsH));
    return {};
}
} // namespace

std::shared_ptr<Texture> decodeSvgFile(const std::filesystem::path& file, std::string name, float rasterScale)
{
    std::vector<char> bytes;
    if (!readFile(file, bytes)) return failed(file, "the file cannot be read");
    int width = 0, height = 0;
    // Runs before the rasteriser, so an oversized or malformed picture is refused with a clear
    // reason and no surface is made for it.
    if (const std::string why = svgPixelSize({bytes.data(), bytes.size()}, rasterScale, width, height);
        !why.empty())
        return failed(file, why);
    // Rasterised once, straight at the size asked for: the rasteriser fits the picture inside it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return failed(file, SDL_GetError());
    // `rw` reads directly from `bytes`, which must therefore stay alive and unchanged until the
    // stream is closed.
    std::shared_ptr<Texture> texture =
        toTexture(IMG_LoadSizedSVG_RW(rw, width, height), file, std::move(name));
    // The sized SVG loader does not close the stream, unlike the PNG call, so it is closed here
    // whether or not decoding worked.
    SDL_RWclose(rw);
    if (!texture) return nullptr;
    texture->vector = true;
    texture->rasterScale = rasterScale;
    return texture;
}

// Sizes the picture with the same rules as decodeSvgFile() but skips rasterising. The texture has
// its width and height while `rgba` stays empty, so its pixels must not be read.
std::shared_ptr<Texture> measureSvgFile(const std::filesystem::path& file, std::string name,
                                        float rasterScale)
{
    std::vector<char> bytes;
    if (!readFile(file, bytes)) return failed(file, "the file cannot be read");
    int width = 0, height = 0;
    if (const std::string why = svgPixelSize({bytes.data(), bytes.size()}, rasterScale, width, height);
        !why.empty())
        return failed(file, why);
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = width;
    texture->height = height;
    texture->sourcePath = file.string();
    texture->vector = true;
    texture->rasterScale = rasterScale;
    return texture;
}

// `texture` must not be null: it is read at once, so a failed decode has to be caught by the
// caller.
SpritePtr spriteOf(std::shared_ptr<const Texture> texture, float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    // Keeps the world size independent of the raster scale: a 64-unit SVG at scale 2 is 128 pixels
    // wide, and at 100 * 2 pixels per unit it still measures 0.64.
    sprite->pixelsPerUnit = pixelsPerUnit * texture->rasterScale;
    // Moved last, because the lines above still read through it.
    sprite->texture = std::move(texture);
    return sprite;
}

} // namespace pm
