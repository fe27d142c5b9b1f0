// Running the players one after another and writing what they met.
#include "app/bot/bot_cli.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/bot/bot.h"
#include "app/bot/pacing_report.h"

namespace pm::bot {

namespace fs = std::filesystem;

// Runs each chosen player model through a game of its own and turns the logged runs into an event
// file and a report. Specs, hours and the event file are settled before the first game boots,
// because play is the slow part. The players run in the order given, and the first failure ends
// the loop, removes the temporary folder if there is one and returns its status, so events and
// report are written only when every run succeeded. The report goes to standard output, without
// chart links, when no folder is named.
int runBots(const BotOptions& bots, AppOptions app)
{
    std::vector<PlayerModel> models;
    for (const std::string& spec : bots.players)
    {
        if (spec == "stock")
        {
            // Expands in place, so stock players and single specs can be mixed and run in the
            // order listed.
            models.insert(models.end(), stockModels().begin(), stockModels().end());
            continue;
        }
        std::string error;
        std::optional<PlayerModel> m = parseModel(spec, error);
        if (!m)
        {
            std::fprintf(stderr, "pellowmere: --bot %s: %s\n", spec.c_str(), error.c_str());
            return 2;
        }
        models.push_back(*m);
    }
    // Put as a negated range so that a NaN, for which both comparisons are false, is refused too.
    if (!(bots.hours > 0 && bots.hours <= 1000))
    {
        std::fprintf(stderr, "pellowmere: --hours takes a number of hours above 0 and up to 1000\n");
        return 2;
    }

    // The output places are checked before hours of play are spent.
    std::error_code made;
    if (!bots.report.empty()) fs::create_directories(bots.report, made);
    std::ofstream events;
    if (!bots.events.empty())
    {
        events.open(bots.events, std::ios::trunc);
        if (!events)
        {
            std::fprintf(stderr, "pellowmere: cannot write the events to %s\n", bots.events.string().c_str());
            return 1;
        }
    }

    // Every player starts from an empty data folder of its own: under --data-dir when given
    // (which must not hold a store already), else a temporary one removed afterwards. A
    // player's own saved game is never touched.
    const bool temporary = app.dataDir.empty();
    const fs::path root = temporary
                              ? fs::temp_directory_path() / ("pellowmere_bot_" + std::to_string(::getpid()))
                              : app.dataDir;
    std::vector<BotRun> runs;
    int status = 0;
    for (size_t i = 0; i < models.size() && status == 0; ++i)
    {
        // The number keeps two players of the same model apart: listed first and second, they get
        // folders starting with 1_ and 2_.
        const fs::path dir = root / (std::to_string(i + 1) + "_" + models[i].name);
        std::error_code ec;
        if (fs::exists(dir / "prefs.db", ec))
        {
            std::fprintf(stderr,
                         "pellowmere: %s already holds a saved game; the bot starts from an empty folder\n",
                         dir.string().c_str());
            status = 2;
            // Leaves the loop instead of returning, so the removal of the temporary folder below
            // still runs.
            break;
        }
        fs::create_directories(dir, ec);
        AppOptions options = app;
        options.dataDir = dir;
        GameApp game(options);
        std::string error;
        if (!game.boot(error))
        {
            std::fprintf(stderr, "pellowmere: cannot start: %s\n", error.c_str());
            status = 1;
            break;
        }
        const auto started = std::chrono::steady_clock::now();
        Bot bot(game, models[i], app.seed);
        if (!bot.play(bots.hours * 3600.0, error))
        {
            std::fprintf(stderr, "pellowmere: the game could not start again: %s\n", error.c_str());
            status = 1;
        }
        game.shutdown();
        BotRun run{models[i], app.seed, bots.hours, bot.events(), bot.samples(), bot.wallet(), bot.taps(), 0};
        // The clock starts after boot and stops here, so the wall time covers play, restarts
        // between sessions and shutdown, but not the first boot.
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        runs.push_back(std::move(run));
    }
    if (temporary)
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    if (status != 0) return status;

    if (events.is_open())
    {
        for (const BotRun& r : runs)
            events << eventsJsonLines(r);
        // Pushes buffered lines out first, so a failed write shows in the stream's state before it
        // is tested.
        events.flush();
        if (!events)
        {
            std::fprintf(stderr, "pellowmere: cannot write the events to %s\n", bots.events.string().c_str());
            return 1;
        }
    }
    if (bots.report.empty())
    {
        std::cout << pacingMarkdown(runs, false);
        return 0;
    }
    std::string error;
    std::ofstream md(bots.report / "report.md");
    md << "# Pacing measured by the bot\n\n" << pacingMarkdown(runs, true);
    if (!md || !writeCharts(runs, bots.report, error))
    {
        // An empty error means report.md was the one that failed, as the || then skips
        // writeCharts.
        std::fprintf(stderr, "pellowmere: %s\n",
                     error.empty() ? ("cannot write " + (bots.report / "report.md").string()).c_str()
                                   : error.c_str());
        return 1;
    }
    return 0;
}

} // namespace pm::bot
