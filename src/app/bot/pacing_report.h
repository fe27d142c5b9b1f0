// The pacing report of one or more bot runs: when each egg hatches, each unlock comes, each
// minigame starts and what it pays, how the wallet moves and how long the player waits
// between new things, as Markdown tables, and charts of the likes, the wallet, the eggs
// and the unlocks over play time as SVG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot/bot.h"

namespace pm::bot {

struct BotRun
{
    PlayerModel model;
    uint64_t seed = 1;
    double hours = 0; // play time asked for
    std::vector<Event> events;
    std::vector<Sample> samples;
    WalletFlow wallet;
    long long taps = 0;
    double wallSeconds = 0; // how long the run took on this machine
};

// The report as Markdown; the charts are referred to by the names writeCharts() gives them.
std::string pacingMarkdown(const std::vector<BotRun>& runs, bool withCharts);
// Writes likes.svg, coins.svg, eggs.svg and unlocks.svg into `dir`; false with `error`
// naming the file that could not be written.
bool writeCharts(const std::vector<BotRun>& runs, const std::filesystem::path& dir, std::string& error);
// One JSON line per event of the run, for scripts.
std::string eventsJsonLines(const BotRun& run);
// "42 s", "4.1 min", "2.3 h": a span of play time as the report writes it.
std::string formatPlayTime(double seconds);

} // namespace pm::bot
