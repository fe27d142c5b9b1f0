// The desktop's URL opener: SDL_OpenURL, which starts the system's browser directly
// (no shell between the game and the link).
#pragma once

#include "platform/services/url_opener.h"

namespace pm {

class SdlUrlOpener final : public UrlOpener
{
public:
    bool open(std::string_view url) override;
};

} // namespace pm
