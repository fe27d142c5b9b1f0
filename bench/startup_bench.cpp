// Start-up: from starting the process to its first presented frame, for the game on the
// SDL backend and, beside it, for a bare SDL window presented once. Each iteration starts
// one process (SDL's offscreen video and OpenAL's null device unless the caller chose
// others) and reads the time it reports; "to_exit_ms" adds closing down.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// steady_clock is CLOCK_MONOTONIC, which the child process reads on the same timeline.
long long steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Launch
{
    double firstFrameMs = -1;
    double exitMs = 0;
    std::string error;
};

// Starts `argv` with PM_STARTUP_PROBE set to now, and reads the first frame time it prints.
Launch launch(const std::vector<std::string>& argv)
{
    Launch result;
    std::vector<std::string> env;
    bool hasVideo = false, hasSound = false;
    for (char** e = environ; *e; ++e)
    {
        if (std::strncmp(*e, "PM_STARTUP_PROBE=", 17) == 0) continue;
        hasVideo = hasVideo || std::strncmp(*e, "SDL_VIDEODRIVER=", 16) == 0;
        hasSound = hasSound || std::strncmp(*e, "ALSOFT_DRIVERS=", 15) == 0;
        env.emplace_back(*e);
    }
    if (!hasVideo) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    if (!hasSound) env.emplace_back("ALSOFT_DRIVERS=null");
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
    {
        result.error = "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    const long long start = steadyNowNs();
    env.push_back("PM_STARTUP_PROBE=" + std::to_string(start));
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
    {
        close(out[0]);
        result.error = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return result;
    }
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitMs = static_cast<double>(steadyNowNs() - start) * 1e-6;

    const char* marker = "first frame presented after ";
    const size_t at = text.find(marker);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos)
        result.error = argv[0] + " did not report a first frame (exit status " + std::to_string(status) + ")";
    else
        result.firstFrameMs = std::strtod(text.c_str() + at + std::strlen(marker), nullptr);
    return result;
}

void runStartup(benchmark::State& state, const std::vector<std::string>& argv)
{
    double exitMs = 0;
    for (auto _ : state)
    {
        const Launch l = launch(argv);
        if (!l.error.empty())
        {
            state.SkipWithError(l.error.c_str());
            return;
        }
        state.SetIterationTime(l.firstFrameMs * 1e-3);
        exitMs += l.exitMs;
    }
    state.counters["to_exit_ms"] = benchmark::Counter(exitMs / static_cast<double>(state.iterations()));
}

void startupEmptySdlWindow(benchmark::State& state)
{
    runStartup(state, {PM_EMPTY_WINDOW_EXE});
}

void startupGameToFirstFrame(benchmark::State& state)
{
    // A store of its own, so the runs neither read nor change the player's game; it is
    // made on the first run, so later runs open an existing store as a returning player does.
    char dir[] = "/tmp/pm-startup-XXXXXX";
    if (!mkdtemp(dir))
    {
        state.SkipWithError("cannot make a data folder");
        return;
    }
    runStartup(state, {PM_GAME_EXE, "--data-dir", dir});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace

BENCHMARK(startupEmptySdlWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(startupGameToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
