// arcade_tags.json: the arcade's tag table, indexed by a catalogue game's tag.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "arcade/tag_properties.h"

// Row 0 marks the featured game and is never shown; row 3 labels a game that cannot be opened.
inline constexpr std::size_t kUnavailableGameTag = 3;

void from_json(const nlohmann::json& json, TagProperties& row);

std::vector<TagProperties> loadArcadeTags(std::string_view text, std::string_view fileName);
