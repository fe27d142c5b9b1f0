// Building links: query values are percent-escaped where the link is put together, so a
// player name or a score can never end a parameter or start another.
#pragma once

#include <string>
#include <string_view>

namespace pm {

// Every byte except the unreserved A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex); a space
// is %20, UTF-8 is escaped byte by byte.
std::string escapeQueryValue(std::string_view value);

// `url` with key=value appended after '?' (or '&' when it already has a query), both escaped.
std::string appendQuery(std::string url, std::string_view key, std::string_view value);

} // namespace pm
