// Opening links with SDL_OpenURL after the same check the fake makes.
#include "platform/services/url_opener_sdl.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace pm {

bool SdlUrlOpener::open(std::string_view url)
{
    std::string why;
    const std::string text(url);
    if (!isOpenableUrl(url, &why))
    {
        Log::error("Opening a link: '" + text + "' is refused: " + why);
        return false;
    }
    if (SDL_OpenURL(text.c_str()) != 0)
    {
        Log::error("Opening a link: '" + text + "' failed: " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace pm
