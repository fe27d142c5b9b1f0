// IMG_Load_RW / IMG_LoadSizedSVG_RW, then SDL_ConvertSurfaceFormat to RGBA bytes.
#include "platform/resources/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace pm {

namespace {
std::shared_ptr<Texture> failed(const std::filesystem::path& file, const std::string& reason)
{
    Log::error("Sprite '" + file.string() + "' could not be decoded: " + reason);
    return nullptr;
}

// Copies `surface` (freed here) into a texture as R, G, B, A bytes, rows top to bottom.
std::shared_ptr<Texture> toTexture(SDL_Surface* surface, const std::filesystem::path& file, std::string name)
{
    if (!surface) return failed(file, IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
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
    return !in.bad();
}
} // namespace

std::shared_ptr<Texture> decodePngFile(const std::filesystem::path& file, std::string name)
{
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return failed(file, SDL_GetError());
    return toTexture(IMG_Load_RW(rw, 1), file, std::move(name));
}

std::shared_ptr<Texture> decodeSvgFile(const std::filesystem::path& file, std::string name, float rasterScale)
{
    if (!(rasterScale > 0.0f) || !std::isfinite(rasterScale))
        return failed(file, "raster scale " + std::to_string(rasterScale) + " is not a positive number");
    std::vector<char> bytes;
    if (!readFile(file, bytes)) return failed(file, "the file cannot be read");
    if (bytes.empty()) return failed(file, "the file is empty");
    const auto size = static_cast<int>(bytes.size());

    // The authored size first, then the picture again at the size asked for.
    SDL_RWops* first = SDL_RWFromConstMem(bytes.data(), size);
    SDL_Surface* natural = IMG_LoadSVG_RW(first);
    SDL_RWclose(first);
    if (!natural) return failed(file, IMG_GetError());
    std::shared_ptr<Texture> texture;
    if (rasterScale == 1.0f)
        texture = toTexture(natural, file, std::move(name));
    else
    {
        const int width =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(natural->w) * rasterScale)));
        const int height =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(natural->h) * rasterScale)));
        SDL_FreeSurface(natural);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), size);
        texture = toTexture(IMG_LoadSizedSVG_RW(rw, width, height), file, std::move(name));
        SDL_RWclose(rw);
    }
    if (!texture) return nullptr;
    texture->vector = true;
    texture->rasterScale = rasterScale;
    return texture;
}

namespace {
// The number in `name="123"` or `name="123px"` inside the root <svg ...> tag; 0 when absent.
float svgAttribute(std::string_view tag, std::string_view name)
{
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1))
    {
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
        const size_t quote = at + name.size() + 1;
        if (!wordStart || quote >= tag.size() || tag[at + name.size()] != '=' ||
            (tag[quote] != '"' && tag[quote] != '\''))
            continue;
        const size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string_view::npos) return 0;
        std::string_view value = tag.substr(quote + 1, end - quote - 1);
        if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
        float out = 0;
        const auto r = std::from_chars(value.data(), value.data() + value.size(), out);
        return r.ec == std::errc() && r.ptr == value.data() + value.size() && out > 0 ? out : 0;
    }
    return 0;
}
} // namespace

std::shared_ptr<Texture> measureSvgFile(const std::filesystem::path& file, std::string name,
                                        float rasterScale)
{
    if (!(rasterScale > 0.0f) || !std::isfinite(rasterScale)) return nullptr;
    std::vector<char> bytes;
    if (!readFile(file, bytes)) return nullptr;
    const std::string_view text(bytes.data(), bytes.size());
    const size_t open = text.find("<svg");
    const size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (close == std::string_view::npos) return nullptr;
    const std::string_view tag = text.substr(open, close - open);
    const float width = svgAttribute(tag, "width"), height = svgAttribute(tag, "height");
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = std::max(1, static_cast<int>(std::lround(width * rasterScale)));
    texture->height = std::max(1, static_cast<int>(std::lround(height * rasterScale)));
    texture->sourcePath = file.string();
    texture->vector = true;
    texture->rasterScale = rasterScale;
    return texture;
}

SpritePtr spriteOf(std::shared_ptr<const Texture> texture, float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->pixelsPerUnit = pixelsPerUnit * texture->rasterScale;
    sprite->texture = std::move(texture);
    return sprite;
}

} // namespace pm
