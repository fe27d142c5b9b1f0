// Opening the maker's pages and reading the social flags, shared by the follow and rate
// managers.
#pragma once

#include <string>
#include <string_view>

namespace pm {
class Engine;
}

namespace social {

// Opens `url` through the engine's URL opener; an empty address (not configured) opens
// nothing and says so in the log.
void openPage(pm::Engine& engine, const std::string& url, std::string_view what);
// Creates `key` with 0 when it is absent and returns its value.
int createAndRead(std::string_view key);

} // namespace social
