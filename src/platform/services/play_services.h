// Putting the game's play services in an engine: rewarded videos, game services and the
// reminder plugin. Headless runs and tests get the recording fakes; the desktop window gets
// the sponsored screen, the local leaderboard file and reminders as desktop notifications.
#pragma once

#include <filesystem>

namespace pm {

class Engine;

// The recording fakes, for whichever of the three is not installed yet.
void installFakePlayServices(Engine& engine);
// The desktop's: videos need the network as reachability reports it; the leaderboard and
// achievements live in `dataDir`; due reminders show through libnotify when it is available.
void installDesktopPlayServices(Engine& engine, const std::filesystem::path& dataDir);

} // namespace pm
