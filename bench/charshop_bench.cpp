// The character shop: a frame of the game on the egg screen, with the shop scene open in
// browse mode (24 buttons, the rig's trails and feathers) and during a gift-box ceremony, with
// the heap allocations each frame makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "alloc_counter.h"
#include "app/game_app.h"
#include "charshop/shop_scene.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "later_start.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"

namespace {

namespace fs = std::filesystem;

// 0: the egg screen; 1: the shop scene's list; 2: the gift box spinning.
void charShopFrame(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("pm_charshop_bench_" + std::to_string(::getpid()));
    GameApp app(pm::bench::optionsOn(dir));
    pm::Log::setConsoleLevel(pm::LogLevel::Error);
    std::string error;
    if (!pm::bench::startAsReturningPlayer(app, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    pm::Engine& engine = app.engine();
    engine.runFrames(30);
    GameScene& scene = *GameScene::instance.get();
    const int mode = static_cast<int>(state.range(0));
    if (mode == 1) scene.ShowShop(true);
    if (mode == 2)
    {
        scene.ShowUnlock();
        engine.runFrames(30);
        ShopScene::instance->UnlockNow();
    }
    engine.runFrames(mode == 2 ? 60 : 300); // the list in place, the trails grown; the box mid-spin
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = pm::bench::allocationCount();
        engine.step();
        allocations += pm::bench::allocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    app.shutdown();
    fs::remove_all(dir);
}
// The gift box's frames are bounded: the ceremony lasts about eight seconds of 60 Hz frames.
BENCHMARK(charShopFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(charShopFrame)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
