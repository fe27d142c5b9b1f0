// Where the game keeps its files: SDL's preference path for the app
// ($XDG_DATA_HOME/pellowmere/ or ~/.local/share/pellowmere/ on Linux).
#pragma once

#include <filesystem>

namespace pm {

// The game's data folder, created if missing; empty when the platform gives none.
std::filesystem::path defaultDataDir();

} // namespace pm
