// The game as benchmarks play it: a later start, past the consent screen and the welcome
// tutorial, on a data folder of the benchmark's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/game_app.h"
#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"

namespace pm::bench {

// Options for a game on `dir` (made if missing), with the resources named by PM_ASSETS when
// it is set (else found beside the binary).
inline AppOptions optionsOn(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.dataDir = dir;
    if (const char* assets = std::getenv("PM_ASSETS")) o.assetsDir = assets;
    return o;
}

// Boots `app`, stores the consent and the tutorial as done (and whatever `seed` adds), and
// starts it again as a returning player; false with `error` when either start fails.
inline bool startAsReturningPlayer(GameApp& app, std::string& error, const std::function<void()>& seed = {})
{
    if (!app.boot(error)) return false;
    Prefs::SetInt(PrefKeys::PrivacyOk.text, 1);
    Prefs::SetInt(PrefKeys::TutorialDone.text, 1);
    if (seed) seed();
    return app.restart(error);
}

} // namespace pm::bench
