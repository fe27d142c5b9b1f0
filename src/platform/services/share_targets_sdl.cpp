// Showing files and filling the clipboard through SDL, after the same check the fake makes.
#include "platform/services/share_targets_sdl.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace pm {

bool SdlShareTargets::openFile(std::string_view fileUri)
{
    std::string why;
    const std::string text(fileUri);
    if (!isFileUri(fileUri, &why))
    {
        Log::error("Showing a shared file: '" + text + "' is refused: " + why);
        return false;
    }
    if (SDL_OpenURL(text.c_str()) != 0)
    {
        Log::error("Showing a shared file: '" + text + "' failed: " + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlShareTargets::copyText(std::string_view text)
{
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
    {
        Log::error(std::string("Copying the shared text failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace pm
