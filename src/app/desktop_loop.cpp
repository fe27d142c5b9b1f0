// The desktop frame loop: boot, frames paced to the display or the target frame rate, close.
#include "app/desktop_loop.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>

#include "platform/backend/openal/openal_audio.h"
#include "platform/backend/sdl/raster_disk_cache.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// Frames per second when the game sets no target.
constexpr int kDefaultFrameRate = 60;

// The real clock, except that the first frame lasts one nominal frame: the time spent
// loading before it is not game time.
class DesktopClock final : public pm::Clock
{
public:
    double sampleFrame() override
    {
        const double dt = m_clock.sampleFrame();
        if (!m_first) return dt;
        m_first = false;
        return 1.0 / kDefaultFrameRate;
    }

private:
    pm::SteadyClock m_clock;
    bool m_first = true;
};

// Holds frames to the target frame rate by sleeping out the rest of each one, unless the
// display already paces them: with working vsync a present waits for the refresh, so the
// frame's own time (work and present, without our sleep) stays near the refresh period.
// Reported vsync that does not wait (a minimised window, a virtual display, some drivers)
// shows as frames far shorter than that, and those are held.
class FramePacer
{
public:
    void frameDone(int targetFrameRate, bool vsync, int refreshRate)
    {
        using Seconds = std::chrono::duration<double>;
        const SteadyTime now = std::chrono::steady_clock::now();
        const double took = Seconds(now - m_frameStart).count();
        m_busy = m_frames++ == 0 ? took : m_busy * 0.9 + took * 0.1;
        const double refreshPeriod = 1.0 / (refreshRate > 0 ? refreshRate : kDefaultFrameRate);
        const bool displayPaces = vsync && m_busy >= refreshPeriod * 0.85;

        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            Seconds(1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate)));
        const SteadyTime deadline = m_frameStart + period;
        if (displayPaces || deadline <= now)
        {
            m_frameStart = now;
            return;
        }
        std::this_thread::sleep_until(deadline);
        m_frameStart = deadline; // an oversleep comes out of the next frame, so the rate holds
    }

private:
    SteadyTime m_frameStart = std::chrono::steady_clock::now();
    double m_busy = 0; // recent frames' own time in seconds, smoothed
    long long m_frames = 0;
};

// The process's peak resident memory so far (VmHWM), in KiB; -1 when unknown.
long peakMemoryKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kib;
}

// The start-up measurement: armed by kStartupProbeVariable, reported after the first
// presented frame that shows the game's own pictures.
class StartupProbe
{
public:
    explicit StartupProbe(SteadyTime loopStart) : m_origin(loopStart)
    {
        const char* value = std::getenv(kStartupProbeVariable);
        if (!value) return;
        m_armed = true;
        long long ns = 0;
        const char* end = value + std::strlen(value);
        if (std::from_chars(value, end, ns).ptr == end && end != value)
            m_origin = SteadyTime(std::chrono::nanoseconds(ns));
    }
    bool armed() const { return m_armed; }
    void report()
    {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - m_origin;
        std::printf("first frame presented after %.3f ms\npeak memory %ld KiB\n", took.count(),
                    peakMemoryKiB());
        std::fflush(stdout);
        m_armed = false;
    }

private:
    SteadyTime m_origin;
    bool m_armed = false;
};

} // namespace

int runDesktop(const AppOptions& options)
{
    StartupProbe probe(std::chrono::steady_clock::now());
    std::string error;
    std::unique_ptr<pm::SdlBackend> backend = pm::SdlBackend::open(error);
    if (!backend)
    {
        std::fprintf(stderr,
                     "pellowmere: cannot open the game's window: %s\n"
                     "pellowmere: without a display, --headless runs the game from a script (see --help)\n",
                     error.c_str());
        return 1;
    }
    pm::SdlBackend& window = *backend;
    // Rasterised pictures are kept between starts, so a second start rasterises nothing.
    pm::setRasterCacheDir(pm::defaultRasterCacheDir());

    AppOptions desktop = options;
    desktop.desktopServices = true; // the window reaches the real network; headless runs never do
    GameApp app(desktop);
    // Pause and focus go through the app, which also has the store write a checkpoint.
    window.setPauseHandler([&app](bool paused) { app.setPaused(paused); });
    window.setFocusHandler([&app](bool focused) { app.setFocused(focused); });
    if (!app.boot(error, std::move(backend), std::make_unique<DesktopClock>()))
    {
        std::fprintf(stderr, "pellowmere: cannot start: %s\n", error.c_str());
        return 1;
    }
    pm::installOpenAlAudio(app.engine());

    int exitCode = 0;
    try
    {
        pm::Engine& engine = app.engine();
        FramePacer pacer;
        while (!engine.quitRequested())
        {
            engine.step();
            if (probe.armed() && window.picturedFrames() > 0)
            {
                probe.report();
                engine.quit();
            }
            pacer.frameDone(engine.time().targetFrameRate(), window.vsync(), window.refreshRate());
        }
    }
    catch (const std::exception& e)
    {
        pm::Log::error(std::string("the game stopped: ") + e.what());
        exitCode = 1;
    }
    app.shutdown();
    SDL_Quit();
    return exitCode;
}
