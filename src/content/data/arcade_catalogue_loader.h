// Plexa/GameData.json: the arcade's catalogue of the maker's games, the running game's own
// entry included, in display order.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "arcade/plexa_data.h"

void from_json(const nlohmann::json& json, PlexaCatalogueEntry& entry);

// Reads and checks the catalogue: every entry names an application id, a game name fit
// for an icon's file name and a whole-number tag (a JSON number or a string of digits);
// ids are unique; the running game (`selfId`) is listed once; exactly one other entry is
// featured (tag 0).
std::vector<PlexaCatalogueEntry> loadArcadeCatalogue(std::string_view text, std::string_view fileName,
                                                     std::string_view selfId);
