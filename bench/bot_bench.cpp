// The simulated player's speed: an hour of play from a fresh install (start-up, the
// sessions' restarts and the shutdown included), and the whole pacing report, three
// players over ten hours each with its tables and charts. Run with --benchmark_repetitions
// to get medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot/bot.h"
#include "app/bot/pacing_report.h"
#include "app/bot/player_model.h"
#include "app/game_app.h"
#include "platform/log/log.h"

namespace {

namespace fs = std::filesystem;

// One player from an empty data folder for `hours` of play.
bool playFresh(const pm::bot::PlayerModel& model, double hours, pm::bot::BotRun* run, std::string& error)
{
    static int n = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("pm_bot_bench_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    fs::remove_all(dir);
    AppOptions o;
    o.dataDir = dir;
    if (const char* assets = std::getenv("PM_ASSETS")) o.assetsDir = assets;
    bool ok = false;
    {
        GameApp app(o);
        if (app.boot(error))
        {
            pm::bot::Bot bot(app, model, 1);
            ok = bot.play(hours * 3600.0, error);
            if (run) *run = {model, 1, hours, bot.events(), bot.samples(), bot.wallet(), bot.taps(), 0};
        }
    }
    fs::remove_all(dir);
    return ok;
}

void botHour(benchmark::State& state)
{
    pm::Log::setConsoleLevel(pm::LogLevel::Error);
    const pm::bot::PlayerModel model = pm::bot::stockModels()[static_cast<size_t>(state.range(0))];
    state.SetLabel(model.name);
    for (auto _ : state)
    {
        std::string error;
        if (!playFresh(model, 1.0, nullptr, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(botHour)->ArgName("player")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

void pacingReportTenHours(benchmark::State& state)
{
    pm::Log::setConsoleLevel(pm::LogLevel::Error);
    const fs::path out = fs::temp_directory_path() / ("pm_bot_bench_report_" + std::to_string(::getpid()));
    for (auto _ : state)
    {
        std::vector<pm::bot::BotRun> runs(pm::bot::stockModels().size());
        std::string error;
        for (size_t i = 0; i < runs.size(); ++i)
            if (!playFresh(pm::bot::stockModels()[i], 10.0, &runs[i], error))
            {
                state.SkipWithError(error.c_str());
                return;
            }
        fs::create_directories(out);
        benchmark::DoNotOptimize(pm::bot::pacingMarkdown(runs, true));
        if (!pm::bot::writeCharts(runs, out, error)) state.SkipWithError(error.c_str());
    }
    fs::remove_all(out);
}
BENCHMARK(pacingReportTenHours)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
