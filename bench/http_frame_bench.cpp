// A frame of the real game's egg screen, booted headless, with the desktop's libcurl HTTP client
// installed: with no request, then with 1 and 16 requests in flight to a loopback page that
// never answers. The frame only collects answers that have arrived, so the hanging requests
// should cost it nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "core/pref_keys.h"
#include "later_start.h"
#include "loopback_server.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/services/http_client.h"
#include "platform/services/http_client_curl.h"

namespace {

namespace fs = std::filesystem;

void frameWithHangingRequests(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("pm_http_bench_" + std::to_string(::getpid()));
    LoopbackServer server;
    if (!server.running())
    {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    {
        GameApp app(pm::bench::optionsOn(dir));
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        std::string error;
        // After the first launch: the egg screen, as a player plays it.
        if (!pm::bench::startAsReturningPlayer(app, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        pm::Engine& engine = app.engine();
        pm::HttpClient& http = pm::installHttpClient(engine, std::make_shared<pm::CurlHttpClient>());
        engine.runFrames(120);

        const auto inFlight = static_cast<size_t>(state.range(0));
        pm::HttpRequest hang;
        hang.url = server.url("/hang");
        hang.timeoutSeconds = 600;
        size_t ended = 0;
        auto topUp = [&] {
            while (http.pending() < inFlight)
                http.get(hang, [&](const pm::HttpResponse&) { ++ended; });
        };
        topUp();
        engine.runFrames(30); // the requests reach the server and wait there

        for (auto _ : state)
        {
            engine.step();
            topUp(); // a look at pending() while none ends (the server holds a hanging page 20 s)
        }
        state.counters["in_flight"] = static_cast<double>(http.pending());
        state.counters["ended"] = static_cast<double>(ended);
        app.shutdown();
    }
    fs::remove_all(dir);
}
BENCHMARK(frameWithHangingRequests)->Arg(0)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
