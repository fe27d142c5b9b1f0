// The minigame as the player sees it, rendered off-screen from the real game: the sky covers
// the egg screen, the coins are drawn in gold where they fall and are caught where they are
// drawn, the status sits in its pill; in a window of the reference shape and in a wider one,
// where every coin is thrown inside the letterboxed picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/game_app.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "minigame/falling_coin_minigame_obj.h"
#include "minigame/minigame_controller.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "support/consent_steps.h"
#include "support/picture.h"

namespace {

namespace fs = std::filesystem;
using pm::test::Picture;

// Gold: red high, green middling, blue low.
bool isGold(SDL_Color c)
{
    return c.r > 200 && c.g > 120 && c.g < 230 && c.b < 120;
}
// Sky blue: blue the strongest.
bool isSky(SDL_Color c)
{
    return c.b > 200 && c.b >= c.r && c.b >= c.g && c.r < 235;
}

class MinigamePicture : public ::testing::TestWithParam<pm::Vec2>
{
protected:
    MinigamePicture()
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("pm_minigame_picture_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        AppOptions options;
        options.dataDir = m_dir / "data";
        const char* assets = std::getenv("PM_ASSETS");
        options.assetsDir = assets ? assets : "assets";
        options.screen = GetParam();
        m_app = std::make_unique<GameApp>(options);
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        std::string error;
        if (!m_app->boot(error)) ADD_FAILURE() << error;
        consent_steps::seedLaterStart();
        if (!m_app->restart(error)) ADD_FAILURE() << error;
        engine().runFrames(10);
    }
    ~MinigamePicture() override
    {
        m_app.reset();
        fs::remove_all(m_dir);
    }
    pm::Engine& engine() { return m_app->engine(); }
    MinigameController& controller() { return *GameScene::instance->m_MinigameController.get(); }
    std::unique_ptr<Picture> shoot(const char* name)
    {
        const fs::path file = m_dir / (std::string(name) + ".png");
        EXPECT_TRUE(pm::renderScreenshot(engine(), engine().screenSize(), file));
        return std::make_unique<Picture>(file);
    }
    pm::Vec2 screenOf(pm::Vec3 world)
    {
        const pm::Vec3 s = pm::Camera::main(engine())->worldToScreenPoint(world);
        return {s.x, s.y};
    }

    fs::path m_dir;
    std::unique_ptr<GameApp> m_app;
};

TEST_P(MinigamePicture, TheSkyCoversTheEggAndCoinsAreDrawnAndCaughtWhereTheyFall)
{
    const pm::Vec3 eggAt = GameScene::instance->eggController()->m_eggTransform->position();
    const pm::Vec2 eggPoint = screenOf(eggAt + pm::Vec3{0, 1.2f, 0});
    {
        const auto before = shoot("egg");
        ASSERT_TRUE(before->valid());
        EXPECT_FALSE(isSky(before->at(eggPoint)));
    }
    GameScene::instance->eggController()->m_feverBar->setFillAmount(1);
    for (int frame = 0; frame < 60 * 8 && controller().m_currentObjects.size() < 3; ++frame)
        engine().step();
    ASSERT_GE(controller().m_currentObjects.size(), 3u);

    // Hold the coins still, clear of the egg's point and of each other, to look at them.
    const pm::Rect view = engine().viewport();
    const float scale = view.height / 1920.0f; // screen pixels per canvas unit
    const float margin = 70 * scale;           // just inside the throw band's 0.725 units
    for (const auto& ref : controller().m_currentObjects)
    {
        ref->getComponent<FallingCoinMinigameObj>()->InitiateFallingCoin(0);
        const pm::Vec2 at = screenOf(ref->transform().position());
        EXPECT_GE(at.x, view.x + margin) << "a coin thrown outside the picture";
        EXPECT_LE(at.x, view.x + view.width - margin) << "a coin thrown outside the picture";
    }
    pm::GameObject& coin = *controller().m_currentObjects.front();
    coin.transform().setPosition({-2.5f, -4.0f, 0});
    engine().step();
    const auto during = shoot("minigame");
    ASSERT_TRUE(during->valid());
    EXPECT_TRUE(isSky(during->at(eggPoint))) << "the egg screen shows through the sky";
    const pm::Vec2 coinPoint = screenOf(coin.transform().position() + pm::Vec3{0.15f, -0.15f, 0});
    EXPECT_TRUE(isGold(during->at(coinPoint)));
    // The status pill is white at the reference screen's (480, 150), left of the count.
    const SDL_Color pill = during->at({view.x + 470 * scale, view.y + 110 * scale});
    EXPECT_GT(std::min({pill.r, pill.g, pill.b}), 240);

    // A touch where the coin is drawn catches it.
    engine().input().feedTouchDown(1, screenOf(coin.transform().position()));
    engine().input().feedTouchUp(1, screenOf(coin.transform().position()));
    engine().step();
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(controller().m_currentAmount, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MinigamePicture,
                         ::testing::Values(pm::Vec2{1080, 1920}, pm::Vec2{1600, 1920}, pm::Vec2{540, 960}),
                         [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                    std::to_string(static_cast<int>(param.param.y));
                         });

} // namespace
