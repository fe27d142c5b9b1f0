// `pellowmere --bot PLAYER ...`: plays the real game headless with one or more simulated
// players, each from an empty data folder, and writes the pacing report.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"

namespace pm::bot {

struct BotOptions
{
    std::vector<std::string> players; // model specs; "stock" stands for casual, regular and keen
    double hours = 1.0;               // play time for each player
    std::filesystem::path report;     // a folder for report.md and the charts; empty: Markdown on stdout
    std::filesystem::path events;     // a file for every event as JSON lines; empty: none
};

// The process's exit status: 0, 1 when the game cannot start, 2 for a bad player or option.
int runBots(const BotOptions& bots, AppOptions app);

} // namespace pm::bot
