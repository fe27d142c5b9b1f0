// Parsing of a designer JSON file. Stricter than plain JSON parsing: a key repeated in
// one object is an error (the later value would silently win), and every failure is a
// DataError naming the line and column, or the path of the offending value.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

nlohmann::json parseDataDocument(std::string_view text, std::string_view fileName);

// A key as one JSON pointer segment: "~" becomes "~0" and "/" becomes "~1".
std::string escapeJsonPointerKey(std::string_view key);
