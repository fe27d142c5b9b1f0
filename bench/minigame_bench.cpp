// One frame of the catch-the-coins minigame of the real game, booted headless through
// GameApp: a 40-coin game with 20 coins in flight (held hovering in the sky so that they
// stay), with no touch or one touch on empty sky beginning in every frame, and the heap
// allocations each frame makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/game_app.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "later_start.h"
#include "minigame/falling_coin_minigame_obj.h"
#include "minigame/minigame_controller.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

namespace {

namespace fs = std::filesystem;

// Each run of the benchmark function boots a fresh game, plays it into the coin minigame and then
// measures single engine steps with a fixed number of coins in the air. The session's constructor
// does the set-up in order: start the game, fill the fever bar, hold the first coins, wait for the
// others to go. A step that fails leaves an error text, which the benchmark reports instead of
// measuring.
constexpr int kGameSize = 40;
constexpr size_t kHeld = 20;
constexpr float kDrift = 0.0f; // the held coins hover (still moved every frame, by nothing)

class MinigameSession
{
public:
    MinigameSession()
        : m_dir(fs::temp_directory_path() / ("pm_minigame_bench_" + std::to_string(::getpid()))),
          m_app(pm::bench::optionsOn(m_dir))
    {
        std::string error;
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        if (!pm::bench::startAsReturningPlayer(
                m_app, error, [] { pm::Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, kGameSize); }))
        {
            fail(error);
            return;
        }
        engine().runFrames(5);
        GameScene* scene = GameScene::instance;
        KD_GameScene* egg = scene ? scene->eggController() : nullptr;
        if (!egg || !egg->m_feverBar || !scene->m_MinigameController)
        {
            fail("no egg screen after the start");
            return;
        }
        m_controller = scene->m_MinigameController.get();
        egg->m_feverBar->setFillAmount(1);
        // Through the banner into the game; the first twenty coins are held, the rest fall away.
        for (int frame = 0; frame < 60 * 60 && !throwingDone(); ++frame)
        {
            // Called before every step, so a coin that the last step added is held before the next
            // one can move it.
            holdNewCoins();
            engine().step();
        }
        // Has work only when the loop above used up its 3,600 frames with more than twenty coins
        // still listed; they get up to 1,200 more.
        for (int frame = 0; frame < 60 * 20 && m_controller->m_currentObjects.size() > kHeld; ++frame)
            engine().step();
        // Tests for exactly twenty: fewer would mean that a held coin went too.
        if (m_controller->m_currentObjects.size() != kHeld)
        {
            fail("the held coins did not stay in flight");
            return;
        }
        const pm::Vec3 sky = pm::Camera::main(engine())->worldToScreenPoint({-5.2f, -9.3f, 0});
        m_emptySky = {sky.x, sky.y};
    }
    ~MinigameSession()
    {
        // The app closes before its folder is removed, so files it still writes while closing go
        // as well.
        m_app.shutdown();
        fs::remove_all(m_dir);
    }
    MinigameSession(const MinigameSession&) = delete;
    MinigameSession& operator=(const MinigameSession&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    pm::Engine& engine() { return m_app.engine(); }
    // Call only when ok() holds: m_controller stays null when the set-up fails early.
    size_t inFlight() const { return m_controller->m_currentObjects.size(); }

    // One frame with `touches` fingers that begin in it on the empty sky.
    void frame(int touches)
    {
        pm::Input& input = engine().input();
        // Cleared first, because the fingers fed here are never lifted.
        input.clear();
        // Each touch takes a fresh finger id (1, 2, 3 and so on over the frames), so no id begins
        // twice.
        for (int i = 0; i < touches; ++i)
            input.feedTouchDown(m_nextFinger++, m_emptySky);
        engine().step();
    }

private:
    void fail(std::string why) { m_error = std::move(why); }
    bool throwingDone() const { return m_held == kHeld && m_controller->m_currentObjects.size() <= kHeld; }
    void holdNewCoins()
    {
        for (const auto& ref : m_controller->m_currentObjects)
        {
            if (m_held == kHeld) return;
            auto* coin = ref->getComponent<FallingCoinMinigameObj>();
            // The list still holds coins of earlier frames; without isHeld they would be counted
            // again and m_held would reach twenty too soon.
            if (coin && !isHeld(*coin))
            {
                coin->InitiateFallingCoin(kDrift);
                m_heldCoins.push_back(coin);
                ++m_held;
            }
        }
    }

    bool isHeld(const FallingCoinMinigameObj& coin) const
    {
        return std::find(m_heldCoins.begin(), m_heldCoins.end(), &coin) != m_heldCoins.end();
    }

    // Must stay declared before m_app, whose initialiser reads it.
    fs::path m_dir;
    GameApp m_app;
    // Not owned, and used only to compare addresses.
    std::vector<const FallingCoinMinigameObj*> m_heldCoins;
    MinigameController* m_controller = nullptr;
    size_t m_held = 0;
    pm::Vec2 m_emptySky;
    std::string m_error;
    int m_nextFinger = 1;
};

// Run before the counting, so that memory taken once while buffers grow stays out of the average.
constexpr int kWarmUpFrames = 600;

void minigameFrame(benchmark::State& state)
{
    MinigameSession session;
    if (!session.ok())
    {
        state.SkipWithError(session.error().c_str());
        return;
    }
    const auto touches = static_cast<int>(state.range(0));
    for (int i = 0; i < kWarmUpFrames; ++i)
        session.frame(touches);

    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        // Read around each frame alone, which leaves out what the benchmark loop itself allocates.
        const std::uint64_t before = pm::bench::allocationCount();
        session.frame(touches);
        allocations += pm::bench::allocationCount() - before;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    // Read after the last frame: a value below 20 shows that coins were lost while measuring.
    state.counters["coins_in_flight"] = benchmark::Counter(static_cast<double>(session.inFlight()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(minigameFrame)->ArgName("touches")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
