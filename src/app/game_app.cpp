// Booting, closing and restarting the game.
#include "app/game_app.h"

#include "content/data/data_error.h"
#include "content/data/game_data.h"
#include "content/game_content.h"
#include "content/game_operations.h"
#include "core/game_sounds.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/resources/resources.h"
#include "platform/scene/engine.h"
#include "platform/scene/static_reset.h"
#include "platform/services/analytics_log_desktop.h"
#include "platform/services/android_bridge_desktop.h"
#include "platform/services/desktop_services.h"
#include "platform/services/fake_android_bridge.h"
#include "platform/services/fake_services.h"
#include "platform/services/play_services.h"

// Runs one engine at a time, from boot to teardown. Booting checks the resources and the designer
// data first, then opens the preferences, installs the services over them, registers the scenes
// and loads the start scene. Shutting down undoes this and leaves m_engine null, which is how the
// rest of the class tells that no game is running. The fakes are made once here and outlive each
// engine, so a restarted game meets the same ones. The pause and focus calls use m_engine
// unchecked and need a booted game.
GameApp::GameApp(AppOptions options) : m_options(std::move(options))
{
    if (m_options.desktopServices) return;
    m_fakes = std::make_shared<pm::FakeServices>();
    m_androidFake = std::make_shared<pm::FakeAndroidBridge>(std::string(kApplicationId));
}

GameApp::~GameApp()
{
    shutdown();
}

// Each early return below resets m_engine first, so after a false result running() is false and
// boot can be called again.
bool GameApp::boot(std::string& error, std::unique_ptr<pm::Backend> backend, std::unique_ptr<pm::Clock> clock)
{
    shutdown();
    pm::resetStatics(); // a fresh start, as a new process would have
    if (!backend) backend = std::make_unique<pm::HeadlessBackend>(m_options.screen);
    m_engine = std::make_unique<pm::Engine>(std::move(backend), std::move(clock));
    m_engine->random().seed(m_options.seed);

    pm::Resources& res = pm::Resources::of(*m_engine);
    res.setDecodeVectorPixels(false); // the renderer rasterises each picture at the size it draws
    if (!m_options.assetsDir.empty() && !res.setRoot(m_options.assetsDir))
    {
        error = "the resources folder " + m_options.assetsDir.string() + " is not a folder";
        m_engine.reset();
        return false;
    }
    if (res.root().empty())
    {
        error = "no resources folder found; pass --assets DIR";
        m_engine.reset();
        return false;
    }

    std::shared_ptr<const GameData> data;
    try
    {
        data = std::make_shared<const GameData>(loadGameData(res.root()));
        // Kept inside the try so that a DataError from the binding check ends the boot just as one
        // from loading does.
        checkBindings(data->bindings, kBindingsFile, gameOperations()); // the operations are the game's
    }
    catch (const DataError& e)
    {
        error = e.what();
        m_engine.reset();
        return false;
    }

    // This loader reports by its return value: an empty string is success, other text is the
    // error.
    if (std::string sounds = loadGameSounds(res); !sounds.empty())
    {
        error = std::move(sounds);
        m_engine.reset();
        return false;
    }

    const std::filesystem::path dir = m_options.dataDir.empty() ? pm::defaultDataDir() : m_options.dataDir;
    // Joining an empty folder would give plain "prefs.db" in the working directory, so the path is
    // left empty instead.
    m_prefsFile = dir.empty() ? std::filesystem::path() : dir / "prefs.db"; // none: settings in memory
    pm::Prefs::install(*m_engine, m_prefsFile);
    installKeyValidator(*data);
    pm::installDataServices(*m_engine, dir);
    if (m_fakes)
    {
        m_fakes->install(*m_engine);
        pm::installAndroidBridge(*m_engine, m_androidFake);
    }
    else
    {
        pm::installDesktopServices(*m_engine);
        pm::installDesktopAndroidBridge(*m_engine, std::string(kApplicationId));
        pm::installDesktopPlayServices(*m_engine, dir);
    }
    pm::installFakePlayServices(*m_engine); // whatever the desktop did not install
    if (m_options.analyticsLog)
    {
        // The callback holds a plain pointer to this boot's engine, so it must not be called once
        // that engine is gone.
        pm::Engine* engine = m_engine.get();
        pm::installAnalyticsSink(*engine,
                                 std::make_shared<pm::AnalyticsLogSink>(dir / "analytics.jsonl", [engine] {
                                     return engine->time().realtimeSinceStartup();
                                 }));
    }

    registerGameScenes(*m_engine, data);
    // Comes last, so the scene starts with its preferences, data and services in place.
    m_engine->loadSceneNow(kStartSceneName);
    return true;
}

void GameApp::shutdown()
{
    if (!m_engine) return;
    // Objects are torn down while the store is still open, so what they save on the way out can
    // reach it.
    m_engine->unloadAll();
    if (auto* store = m_engine->services().find<pm::PrefsStore>()) store->close();
    if (m_fakes) m_fakes->closeGame();
    m_engine.reset();
}

bool GameApp::restart(std::string& error)
{
    shutdown();
    return boot(error);
}

void GameApp::setPaused(bool paused)
{
    // The game hears of the pause before the checkpoint is asked for, so values it saves in
    // response come first. Resuming asks for none.
    m_engine->sendApplicationPause(paused);
    if (paused)
        if (auto* store = m_engine->services().find<pm::PrefsStore>()) store->checkpointSoon();
}

void GameApp::setFocused(bool focused)
{
    m_engine->sendApplicationFocus(focused);
    if (!focused)
        if (auto* store = m_engine->services().find<pm::PrefsStore>()) store->checkpointSoon();
}
