// The game as a process sees it: the engine, the preferences store in the data folder,
// the resources folder, the designer data and the two scenes. Booting loads the start
// scene; a restart is the player closing the game and starting it again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/backend.h"
#include "platform/time/time.h"

namespace pm {
class Engine;
struct FakeServices;
class FakeAndroidBridge;
} // namespace pm

struct AppOptions
{
    std::filesystem::path dataDir;   // empty: the platform's data folder
    std::filesystem::path assetsDir; // empty: found next to the executable
    uint64_t seed = 1;
    pm::Vec2 screen{1080, 1920};
    bool desktopServices = false; // the real link opener, reachability and HTTP; false: the fakes (fakes())
    bool analyticsLog = false;    // write the analytics events to analytics.jsonl in the data folder
};

class GameApp
{
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Starts the game on `backend` (headless when null); false with `error` set when the
    // designer data is broken or the resources folder is missing.
    bool boot(std::string& error, std::unique_ptr<pm::Backend> backend = nullptr,
              std::unique_ptr<pm::Clock> clock = nullptr);
    // The player closes the game: every object torn down, the store flushed and closed.
    void shutdown();
    // Closes and starts again, on the headless backend.
    bool restart(std::string& error);
    bool running() const { return m_engine != nullptr; }

    pm::Engine& engine() { return *m_engine; }
    const AppOptions& options() const { return m_options; }
    const std::filesystem::path& prefsFile() const { return m_prefsFile; }
    // The link opener, reachability and HTTP fakes the game runs with when it has no real
    // network (headless); the same ones across restarts. Null with the desktop's services.
    pm::FakeServices* fakes() { return m_fakes.get(); }
    // The Android bridge's fake (installed games, started activities), kept across restarts
    // like the others. Null with the desktop's services.
    pm::FakeAndroidBridge* androidFake() { return m_androidFake.get(); }

    // The application goes to the background or comes back.
    void setPaused(bool paused);
    void setFocused(bool focused);

private:
    AppOptions m_options;
    std::filesystem::path m_prefsFile;
    std::shared_ptr<pm::FakeServices> m_fakes;
    std::shared_ptr<pm::FakeAndroidBridge> m_androidFake;
    std::unique_ptr<pm::Engine> m_engine;
};
