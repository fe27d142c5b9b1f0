// The desktop's share targets: SDL_OpenURL shows a file or folder in the system's viewer
// (no shell between), SDL_SetClipboardText fills the clipboard.
#pragma once

#include "platform/services/share_targets.h"

namespace pm {

class SdlShareTargets final : public ShareTargets
{
public:
    bool openFile(std::string_view fileUri) override;
    bool copyText(std::string_view text) override;
};

} // namespace pm
