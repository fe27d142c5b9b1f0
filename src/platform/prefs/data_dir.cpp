// The data folder through SDL, which knows each platform's convention.
#include "platform/prefs/data_dir.h"

#include <SDL.h>

namespace pm {

std::filesystem::path defaultDataDir()
{
    char* p = SDL_GetPrefPath("", "pellowmere");
    if (!p) return {};
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

} // namespace pm
