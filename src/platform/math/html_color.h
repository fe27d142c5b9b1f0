// HTML-style colour strings: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits, any case).
#pragma once

#include <optional>
#include <string_view>

#include "platform/math/vec.h"

namespace pm {

// The colour of `text`, or nothing when it is not one of the forms above.
std::optional<Color> parseHtmlColor(std::string_view text);

} // namespace pm
