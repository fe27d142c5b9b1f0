// The game in a window: GameApp on the SDL backend with the real clock and OpenAL sound,
// frames until the player closes the window or the game quits, then the game closes.
#pragma once

#include <filesystem>

#include "app/game_app.h"

// When set, the game quits right after its first presented frame and prints how long that
// took, from the steady-clock time in nanoseconds this variable holds (a benchmark sets it
// just before starting the process), or from the loop's start when it holds no number.
inline constexpr const char* kStartupProbeVariable = "PM_STARTUP_PROBE";

// Plays until the end; the process's exit code (1 when no window can open or the game cannot start).
// With `record`, the session is written to that file as a driver script the headless driver
// replays (see docs/driver.md): the game then steps a fixed 1/60 s a frame and runs on the
// headless stand-ins of the network and the play services, so that a replay meets the same.
int runDesktop(const AppOptions& options, const std::filesystem::path& record = {});
