// The per-mode leaderboard row is a core record (the game manager's configuration holds the
// rows); the leaderboards reach it here too.
#pragma once

#include "core/leaderboard_data.h"
