// Opening fonts: fontconfig for the file, SDL2_ttf for the face at a pixel size.
#include "platform/backend/sdl/font_cache.h"

#include <algorithm>

#include "platform/backend/sdl/font_locator.h"
#include "platform/log/log.h"

namespace pm {

namespace {
// Caches alive, so that the last one to go frees fontconfig (a window and a screenshot may overlap).
int g_liveCaches = 0;
} // namespace

FontCache::FontCache()
{
    ++g_liveCaches;
    // TTF_Init counts its callers, so every cache can pair it with its own TTF_Quit.
    m_ready = TTF_Init() == 0;
    if (!m_ready) Log::error(std::string("Text cannot be drawn: SDL2_ttf did not start: ") + TTF_GetError());
}

FontCache::~FontCache()
{
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
    if (--g_liveCaches == 0 && !m_faces.empty()) releaseFontconfig();
}

const FontCache::Face& FontCache::face(const std::string& family, bool bold, bool italic)
{
    const auto key = std::make_tuple(family, bold, italic);
    auto it = m_faces.find(key);
    if (it != m_faces.end()) return it->second;

    const std::string name = family.empty() ? kDefaultFamily : family;
    const FontMatch match = locateFont(name + (bold ? ":bold" : "") + (italic ? ":italic" : ""));
    Face f;
    f.file = match.file;
    if (bold && !match.bold) f.synthesised |= TTF_STYLE_BOLD;
    if (italic && !match.italic) f.synthesised |= TTF_STYLE_ITALIC;
    if (match.file.empty())
        Log::error("No font file for '" + name + "': fontconfig found none; install fonts-dejavu-core");
    else if (!bold && !italic && match.family != name)
        Log::warning("Font '" + name + "' is not installed (Debian: fonts-dejavu-core); text uses '" +
                     match.family + "' from " + match.file);
    return m_faces.emplace(key, std::move(f)).first->second;
}

TTF_Font* FontCache::font(const std::string& family, bool bold, bool italic, int pixels)
{
    if (!m_ready) return nullptr;
    pixels = std::clamp(pixels, 1, 2048);
    const auto key = std::make_tuple(family, bold, italic, pixels);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;

    const Face& f = face(family, bold, italic);
    TTF_Font* font = f.file.empty() ? nullptr : TTF_OpenFont(f.file.c_str(), pixels);
    if (font)
        TTF_SetFontStyle(font, f.synthesised);
    else if (!f.file.empty() && m_reported.insert(f.file).second)
        Log::error("Font file '" + f.file + "' could not be opened: " + TTF_GetError());
    m_fonts.emplace(key, font);
    return font;
}

} // namespace pm
