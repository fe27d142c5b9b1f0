// The arcade: a frame of the game with the panel closed and open (the drifting background
// and the layout fitting run every frame while it shows) with the heap allocations each
// frame makes, and the first opening, which reads the catalogue and makes the buttons.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/game_app.h"
#include "arcade/z_plexa.h"
#include "core/pref_keys.h"
#include "later_start.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"

namespace {

namespace fs = std::filesystem;

// The game after its first launch (no welcome tutorial), headless.
class ArcadeSession
{
public:
    explicit ArcadeSession(const std::string& name)
        : m_dir(fs::temp_directory_path() / ("pm_arcade_bench_" + name + "_" + std::to_string(::getpid()))),
          m_app(pm::bench::optionsOn(m_dir))
    {
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        m_ok = pm::bench::startAsReturningPlayer(m_app, m_error);
        if (m_ok) m_app.engine().runFrames(30);
    }
    ~ArcadeSession()
    {
        m_app.shutdown();
        fs::remove_all(m_dir);
    }
    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }
    pm::Engine& engine() { return m_app.engine(); }
    ZPlexa& plexa() { return *ZPlexa::Instance(); }

private:
    fs::path m_dir;
    GameApp m_app;
    bool m_ok = false;
    std::string m_error;
};

void arcadeFrame(benchmark::State& state)
{
    ArcadeSession session("frame");
    if (!session.ok())
    {
        state.SkipWithError(session.error().c_str());
        return;
    }
    const bool open = state.range(0) != 0;
    if (open) session.plexa().Initialize();
    session.engine().runFrames(600); // past the slide and the store checks, buffers grown
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = pm::bench::allocationCount();
        session.engine().step();
        allocations += pm::bench::allocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["panel_open"] = open ? 1 : 0;
}
BENCHMARK(arcadeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void arcadeFirstOpening(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto session = std::make_unique<ArcadeSession>("opening");
        if (!session->ok())
        {
            state.SkipWithError(session->error().c_str());
            return;
        }
        state.ResumeTiming();
        session->plexa().Initialize(); // the catalogue's records, one button per listed game, the checks
        state.PauseTiming();
        state.counters["buttons"] = static_cast<double>(session->plexa().TarnGameListBtn.size());
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(arcadeFirstOpening)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
