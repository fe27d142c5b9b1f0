// One frame of the egg screen of the real game, booted headless through GameApp, with 0, 1
// and 10 touches beginning in every frame, and the heap allocations each frame makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "alloc_counter.h"
#include "app/game_app.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "later_start.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

namespace {

namespace fs = std::filesystem;

// The game after its first launch (no welcome tutorial), on the egg screen, kept in a
// steady state: no egg ever completes, so no hatching interrupts the taps.
class EggScreenSession
{
public:
    EggScreenSession()
        : m_dir(fs::temp_directory_path() / ("pm_egg_bench_" + std::to_string(::getpid()))),
          m_app(pm::bench::optionsOn(m_dir))
    {
        std::string error;
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        if (!pm::bench::startAsReturningPlayer(m_app, error))
        {
            fail(error);
            return;
        }
        m_app.engine().runFrames(5);
        m_scene = GameScene::instance;
        m_egg = m_scene ? m_scene->eggController() : nullptr;
        if (!m_egg)
        {
            fail("no egg screen after the start");
            return;
        }
        // Every goal out of reach: taps go on adding likes, and the egg never hatches.
        for (LevelStruct& level : m_egg->m_Levels)
            level.m_requiredLikes = std::numeric_limits<int>::max();
    }
    ~EggScreenSession()
    {
        m_app.shutdown();
        fs::remove_all(m_dir);
    }
    EggScreenSession(const EggScreenSession&) = delete;
    EggScreenSession& operator=(const EggScreenSession&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    pm::Engine& engine() { return m_app.engine(); }
    const KD_GameScene& egg() const { return *m_egg; }

    // One frame with `touches` fingers that begin in it, spread over the egg.
    void frame(int touches)
    {
        pm::Input& input = engine().input();
        // Last frame's fingers leave without an end phase, so that every frame has exactly
        // `touches` that begin (a lift would hold its slot one more frame).
        input.clear();
        for (int i = 0; i < touches; ++i)
            input.feedTouchDown(m_nextFinger++, {300.0f + 48.0f * static_cast<float>(i), 1130.0f});
        // Taps at this rate would fill the fever bar and start the bonus passage, which
        // stops the taps: keep the bar empty, as a player at four taps a second sees it.
        if (pm::Image* bar = m_egg->m_feverBar.get()) bar->setFillAmount(0);
        engine().step();
    }

private:
    void fail(std::string why) { m_error = std::move(why); }

    fs::path m_dir;
    GameApp m_app;
    GameScene* m_scene = nullptr;
    KD_GameScene* m_egg = nullptr;
    std::string m_error;
    int m_nextFinger = 1;
};

// Enough frames for pools, text buffers, the store's batches and the headless audio log
// (a ring of 4,096 sounds, one per like) to reach their full size.
constexpr int kWarmUpFrames = 6000;
// The store's writer commits each frame's writes behind the frame. At 60 frames a second it
// keeps up; frames run back to back here outpace it, and the batches of a growing queue
// would count as the frame's allocations. So every few frames the benchmark waits for the
// writer, outside the timing and the count.
constexpr int kFramesPerStoreDrain = 16;

void eggScreenFrame(benchmark::State& state)
{
    EggScreenSession session;
    if (!session.ok())
    {
        state.SkipWithError(session.error().c_str());
        return;
    }
    const auto touches = static_cast<int>(state.range(0));
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        session.frame(touches);
        if (i % kFramesPerStoreDrain == kFramesPerStoreDrain - 1) pm::Prefs::Save();
    }

    const int likesBefore = session.egg().currentLikes();
    std::uint64_t allocations = 0;
    int sinceDrain = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = pm::bench::allocationCount();
        session.frame(touches);
        allocations += pm::bench::allocationCount() - before;
        if (++sinceDrain == kFramesPerStoreDrain)
        {
            state.PauseTiming();
            pm::Prefs::Save();
            sinceDrain = 0;
            state.ResumeTiming();
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["likes_per_frame"] =
        benchmark::Counter(static_cast<double>(session.egg().currentLikes() - likesBefore) / frames);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(eggScreenFrame)->ArgName("touches")->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
