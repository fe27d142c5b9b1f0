// The arcade's store check on the desktop's libcurl client against a loopback server: a
// found page leaves the game listed (-1), a missing one marks it unavailable (3), a page
// that never answers ends at the check's time-out as no answer, and the frames keep coming
// while it waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/game_app.h"
#include "arcade/z_plexa.h"
#include "core/pref_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/services/http_client_curl.h"
#include "platform/services/loopback_server.h"
#include "platform/time/time.h"
#include "support/consent_steps.h"

namespace {

namespace fs = std::filesystem;

class StoreCheckLoopback : public ::testing::Test
{
protected:
    StoreCheckLoopback()
    {
        m_dir = fs::temp_directory_path() / ("pm_store_check_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        AppOptions options;
        options.dataDir = m_dir;
        const char* assets = std::getenv("PM_ASSETS");
        options.assetsDir = assets ? fs::path(assets) : fs::path("assets");
        m_app = std::make_unique<GameApp>(options);
        std::string error;
        if (!m_app->boot(error)) ADD_FAILURE() << "the game did not start: " << error;
        consent_steps::seedLaterStart(); // a second launch: no welcome tutorial
        if (!m_app->restart(error)) ADD_FAILURE() << "the game did not start again: " << error;
        pm::installHttpClient(engine(), std::make_shared<pm::CurlHttpClient>());
        engine().runFrames(5);
        plexa().m_GamesJsonData = {{"com.pellowmere.game", "Pellowmere", 1},
                                   {"com.maker.puddle", "PuddleHop", 0},
                                   {"com.maker.moth", "MoonMoth", 2}};
    }
    ~StoreCheckLoopback() override
    {
        m_app.reset();
        fs::remove_all(m_dir);
    }

    pm::Engine& engine() { return m_app->engine(); }
    ZPlexa& plexa() { return *ZPlexa::Instance(); }
    int mothTag() { return plexa().TarnGameList.at(0)->Tag; }

    // Runs frames (a few real milliseconds apart) until the store check has ended, at most `bound`.
    int runUntilChecked(std::chrono::milliseconds bound)
    {
        int frames = 0;
        const auto until = std::chrono::steady_clock::now() + bound;
        while (pm::httpClient(engine()).pending() > 0 && std::chrono::steady_clock::now() < until)
        {
            engine().runFrames(1);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine().runFrames(1);
        return frames;
    }

    LoopbackServer m_server;
    fs::path m_dir;
    std::unique_ptr<GameApp> m_app;
};

TEST_F(StoreCheckLoopback, AFoundPageLeavesTheGameListed)
{
    ASSERT_TRUE(m_server.running());
    plexa().m_storeDetailsPage = m_server.url("/ok");
    pm::LogCapture log;
    plexa().Initialize();
    runUntilChecked(std::chrono::seconds(5));
    EXPECT_EQ(mothTag(), -1);
    EXPECT_TRUE(log.contains("response: 200_" + m_server.url("/ok") + "?id=com.maker.moth_0"));
}

TEST_F(StoreCheckLoopback, AMissingPageMarksTheGameUnavailable)
{
    ASSERT_TRUE(m_server.running());
    plexa().m_storeDetailsPage = m_server.url("/missing");
    plexa().Initialize();
    runUntilChecked(std::chrono::seconds(5));
    EXPECT_EQ(mothTag(), 3);
}

TEST_F(StoreCheckLoopback, AHangingPageEndsAtTheTimeOutAndNeverHoldsUpAFrame)
{
    ASSERT_TRUE(m_server.running());
    plexa().m_storeDetailsPage = m_server.url("/hang");
    plexa().m_storeCheckTimeout = 1.0;
    pm::LogCapture log;
    plexa().Initialize();
    // The panel slides in and takes input while the page is silent.
    engine().runFrames(25);
    EXPECT_TRUE(plexa().isInteractable());
    EXPECT_EQ(pm::httpClient(engine()).pending(), 1u);
    EXPECT_EQ(mothTag(), 2);
    runUntilChecked(std::chrono::seconds(5));
    EXPECT_EQ(mothTag(), -1);
    EXPECT_TRUE(log.contains("response: 0_" + m_server.url("/hang")));
}

} // namespace
