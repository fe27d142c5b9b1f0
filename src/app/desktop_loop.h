// The game in a window: GameApp on the SDL backend with the real clock and OpenAL sound,
// frames until the player closes the window or the game quits, then the game closes.
#pragma once

#include "app/game_app.h"

// When set, the game quits right after its first presented frame and prints how long that
// took, from the steady-clock time in nanoseconds this variable holds (a benchmark sets it
// just before starting the process), or from the loop's start when it holds no number.
inline constexpr const char* kStartupProbeVariable = "PM_STARTUP_PROBE";

// Plays until the end; the process's exit code (1 when no window can open or the game cannot start).
int runDesktop(const AppOptions& options);
