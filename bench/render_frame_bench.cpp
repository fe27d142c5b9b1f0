// Drawing the egg screen with the desktop renderer on SDL's software renderer, 1080x1920
// off-screen: the first draw with cold caches (every SVG rasterised, every label laid out),
// then steady draws of the running game, idle and while the egg is tapped every frame
// (the likes label changes each time). Draw times include executing the software
// renderer's queue; counters give the median and 99th percentile and allocations per draw.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/game_app.h"
#include "core/pref_keys.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/text_renderer.h"
#include "platform/backend/sdl/texture_cache.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"

namespace {

namespace fs = std::filesystem;

constexpr pm::Vec2 kSize{1080, 1920};

// The real game booted headless on the egg screen, and an off-screen software renderer.
class EggScreen
{
public:
    EggScreen() : m_dir(fs::temp_directory_path() / ("pm_render_bench_" + std::to_string(::getpid())))
    {
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        AppOptions o;
        o.dataDir = m_dir;
        if (const char* assets = std::getenv("PM_ASSETS"))
            o.assetsDir = assets; // else found beside the binary
        o.screen = kSize;
        m_app = std::make_unique<GameApp>(o);
        std::string error;
        // A start after the consent was given: the egg screen, not the consent screen.
        if (!m_app->boot(error) || (pm::Prefs::SetInt(PrefKeys::PrivacyOk.text, 1), !m_app->restart(error)))
        {
            m_error = error;
            return;
        }
        m_app->engine().runFrames(30);
        m_target = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kSize.x), static_cast<int>(kSize.y), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        m_renderer = m_target ? SDL_CreateSoftwareRenderer(m_target) : nullptr;
        if (!m_renderer) m_error = std::string("no software renderer: ") + SDL_GetError();
    }
    ~EggScreen()
    {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_target) SDL_FreeSurface(m_target);
        m_app.reset();
        fs::remove_all(m_dir);
    }
    EggScreen(const EggScreen&) = delete;
    EggScreen& operator=(const EggScreen&) = delete;

    const std::string& error() const { return m_error; }
    pm::Engine& engine() { return m_app->engine(); }
    SDL_Renderer* renderer() { return m_renderer; }

    // Seconds to draw one frame and carry out the software renderer's queue.
    double draw(pm::SceneRenderer& scene)
    {
        const auto t0 = std::chrono::steady_clock::now();
        scene.draw(engine(), kSize);
        SDL_RenderFlush(m_renderer);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    void tapEgg()
    {
        pm::Input& input = engine().input();
        input.feedTouchDown(m_finger, {540, 800});
        input.feedTouchUp(m_finger, {540, 800});
        ++m_finger;
    }

private:
    fs::path m_dir;
    std::unique_ptr<GameApp> m_app;
    SDL_Surface* m_target = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_error;
    int m_finger = 1;
};

void reportTimes(benchmark::State& state, std::vector<double>& seconds, uint64_t allocations)
{
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    const auto at = [&](double q) {
        return seconds[std::min(seconds.size() - 1,
                                static_cast<size_t>(q * static_cast<double>(seconds.size())))];
    };
    state.counters["median_ms"] = at(0.5) * 1e3;
    state.counters["p99_ms"] = at(0.99) * 1e3;
    state.counters["allocs_per_draw"] =
        static_cast<double>(allocations) / static_cast<double>(seconds.size());
}

// A new renderer each time: every picture rasterised and every label laid out again.
void firstDraw(benchmark::State& state)
{
    EggScreen screen;
    if (!screen.error().empty())
    {
        state.SkipWithError(screen.error().c_str());
        return;
    }
    std::vector<double> seconds;
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        pm::SceneRenderer scene(screen.renderer());
        const uint64_t before = pm::bench::allocationCount();
        const double s = screen.draw(scene);
        allocations += pm::bench::allocationCount() - before;
        seconds.push_back(s);
        state.SetIterationTime(s);
    }
    reportTimes(state, seconds, allocations);
}
BENCHMARK(firstDraw)
    ->Name("render/egg_screen_first_draw_1080x1920")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The game runs a frame (not timed), then the frame is drawn (timed).
void steadyDraws(benchmark::State& state, bool tapping)
{
    EggScreen screen;
    if (!screen.error().empty())
    {
        state.SkipWithError(screen.error().c_str());
        return;
    }
    pm::SceneRenderer scene(screen.renderer());
    for (int i = 0; i < 10; ++i) // warm: the caches hold what the screen shows
    {
        screen.engine().step();
        screen.draw(scene);
    }
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    const uint64_t labelsBefore = scene.text().renders(), picturesBefore = scene.textures().builds();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        if (tapping) screen.tapEgg();
        screen.engine().step();
        const uint64_t before = pm::bench::allocationCount();
        const double s = screen.draw(scene);
        allocations += pm::bench::allocationCount() - before;
        seconds.push_back(s);
        state.SetIterationTime(s);
    }
    reportTimes(state, seconds, allocations);
    state.counters["labels_rendered"] = static_cast<double>(scene.text().renders() - labelsBefore);
    state.counters["pictures_made"] = static_cast<double>(scene.textures().builds() - picturesBefore);
}
BENCHMARK_CAPTURE(steadyDraws, idle, false)
    ->Name("render/egg_screen_steady_1080x1920")
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steadyDraws, tapping, true)
    ->Name("render/egg_screen_tapping_1080x1920")
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
