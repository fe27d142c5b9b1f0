// The fonts text is drawn with: SDL2_ttf fonts opened once per family, style and pixel
// size, from the files fontconfig finds. Bold and italic are synthesised when the system
// has no such file.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace pm {

class FontCache
{
public:
    // The game's text face.
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of `family` (empty: the game's) at `pixels` tall; nullptr after a logged error.
    TTF_Font* font(const std::string& family, bool bold, bool italic, int pixels);
    size_t openCount() const { return m_fonts.size(); }

private:
    struct Face
    {
        std::string file; // empty: none found
        int synthesised = TTF_STYLE_NORMAL;
    };
    const Face& face(const std::string& family, bool bold, bool italic);

    bool m_ready = false;
    std::map<std::tuple<std::string, bool, bool>, Face> m_faces;
    std::map<std::tuple<std::string, bool, bool, int>, TTF_Font*> m_fonts;
    std::set<std::string> m_reported; // files already named in an error, so each is logged once
};

} // namespace pm
