// Opening a web page or mail link in the player's browser, leaving the game running.
// The desktop opens it through SDL; tests and the driver get a fake that records.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pm {

class Engine;

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Hands `url` to the system's browser; false (and a log line) when it is not an openable
    // link (see isOpenableUrl) or the system refused it.
    virtual bool open(std::string_view url) = 0;
};

// http, https or mailto, with no space or control character: anything else is refused
// before it reaches the system. Query values are escaped where the link is built
// (url_escape.h).
bool isOpenableUrl(std::string_view url, std::string* why = nullptr);

// The engine's URL opener; the recording fake is installed on first use.
UrlOpener& urlOpener(Engine& engine);
UrlOpener& installUrlOpener(Engine& engine, std::shared_ptr<UrlOpener> opener);

} // namespace pm
