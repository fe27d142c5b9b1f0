// The process-wide pointers to scene components (the scene controller's `instance`, the
// managers' Instance()) after the scene they lived in is gone: a driver restart and a
// shutdown leave none pointing at freed memory. Run under AddressSanitizer (scripts/test.sh),
// a dangling one would also be reported where it is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/consent_steps.h"
#include "app/driver/runner.h"
#include "app/driver/script.h"
#include "app/game_app.h"
#include "core/z_audio_mgr.h"
#include "core/z_camera_mgr.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "platform/scene/engine.h"

namespace {

namespace fs = std::filesystem;

class RestartStatics : public ::testing::Test
{
protected:
    RestartStatics()
    {
        m_dir = fs::temp_directory_path() / ("pm_restart_statics_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        AppOptions options;
        options.dataDir = m_dir;
        const char* assets = std::getenv("PM_ASSETS");
        options.assetsDir = assets ? assets : "assets";
        m_app = std::make_unique<GameApp>(options);
        std::string error;
        if (!m_app->boot(error)) ADD_FAILURE() << "the game did not start: " << error;
    }
    ~RestartStatics() override
    {
        m_app.reset();
        fs::remove_all(m_dir);
    }
    void run(const std::string& text)
    {
        const pm::driver::ParseResult parsed = pm::driver::parseScript(text);
        ASSERT_FALSE(parsed.error) << parsed.error->message;
        std::ostringstream out, err;
        pm::driver::Runner runner(*m_app, out, err);
        EXPECT_EQ(runner.run(parsed.script), 0) << err.str();
    }
    static GameScene* controller() { return GameScene::instance; }
    // Each static points at the one live component of the running engine.
    void expectLive()
    {
        pm::Engine& e = m_app->engine();
        ASSERT_NE(controller(), nullptr);
        EXPECT_EQ(controller(), e.findObjectOfType<GameScene>());
        EXPECT_GE(GameScene::instance->m_currentCoins, 0); // read through it
        ASSERT_NE(ZAudioMgr::Instance(), nullptr);
        EXPECT_EQ(ZAudioMgr::Instance(), e.findObjectOfType<ZAudioMgr>());
        ASSERT_NE(ZObjectMgr::Instance(), nullptr);
        EXPECT_EQ(ZObjectMgr::Instance(), e.findObjectOfType<ZObjectMgr>());
        EXPECT_TRUE(ZObjectMgr::Instance()->gameObject().activeSelf());
        EXPECT_EQ(ZCameraMgr::instance.get(), e.findObjectOfType<ZCameraMgr>());
        ASSERT_NE(ZCameraMgr::instance.get(), nullptr);
    }

    fs::path m_dir;
    std::unique_ptr<GameApp> m_app;
};

TEST_F(RestartStatics, ARestartAndAShutdownLeaveNoneDangling)
{
    run(std::string(consent_steps::kAccept) + "frames 5\n");
    expectLive();

    // Torn down and booted again: with the consent stored the start scene hands over to the
    // game scene at once: the controller is the new one, the camera not yet published.
    run("restart\n");
    EXPECT_EQ(controller(), m_app->engine().findObjectOfType<GameScene>());
    EXPECT_EQ(ZCameraMgr::instance.get(), nullptr); // published on the first frame
    run("frames 5\n");
    expectLive();

    // Twice in a row, with play in between, the same.
    run("tap 540 1130\nframes 3\nrestart\nframes 5\n");
    expectLive();

    m_app->shutdown();
    EXPECT_EQ(controller(), nullptr);
    EXPECT_EQ(ZCameraMgr::instance.get(), nullptr);
}

} // namespace
