// The real game booted headless after its first launch, for the minigame's tests: helpers
// that bring the minigame on as a full fever bar does, touch what is on screen, and a bot
// that plays a whole game, catching the coins a test picks and logging every throw and
// every coin that leaves the flight list.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "core/pref_keys.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "minigame/falling_coin_minigame_obj.h"
#include "minigame/minigame_controller.h"
#include "minigame/minigame_result_screen.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/consent_steps.h"

namespace minigametest {

namespace fs = std::filesystem;

// What one game looked like to the bot.
struct GameLog
{
    int thrown = 0;
    int caught = 0; // left the flight list in the air
    int fallen = 0; // left it below the screen
    int maxInFlight = 0;
    std::vector<float> speeds; // per throw, in order
    std::vector<float> xs;
    std::vector<float> ys;
    bool ended = false; // the results screen came up
};

class MinigameGame : public ::testing::Test
{
protected:
    MinigameGame()
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("pm_minigame_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        AppOptions options;
        options.dataDir = m_dir;
        if (const char* assets = std::getenv("PM_ASSETS")) options.assetsDir = assets;
        m_app = std::make_unique<GameApp>(options);
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        std::string error;
        if (!m_app->boot(error)) ADD_FAILURE() << "the game did not start: " << error;
        consent_steps::seedLaterStart(); // a second launch: no welcome screen
        if (!m_app->restart(error)) ADD_FAILURE() << "the game did not restart: " << error;
        engine().runFrames(5);
    }
    ~MinigameGame() override
    {
        m_app.reset();
        fs::remove_all(m_dir);
    }

    pm::Engine& engine() { return m_app->engine(); }
    GameScene& scene() { return *GameScene::instance; }
    KD_GameScene& egg() { return *scene().eggController(); }
    MinigameController& controller() { return *scene().m_MinigameController.get(); }
    pm::GameObject& root() { return controller().gameObject(); }
    MinigameResultScreen& results() { return *controller().m_resultsScreen.get(); }
    pm::CanvasGroup& resultsGroup() { return *results().m_CanvasGroup.get(); }
    float fever() { return egg().m_feverBar->fillAmount(); }
    std::string status() { return controller().m_AmountText->text(); }
    int wallet() { return scene().m_currentCoins; }
    pm::HeadlessAudioBackend& audio()
    {
        return dynamic_cast<pm::HeadlessAudioBackend&>(pm::audioBackend(engine()));
    }

    void runSeconds(double s) { engine().runFrames(static_cast<int>(s * 60.0 + 0.5)); }
    template <class Pred> bool runUntil(Pred done, double limitSeconds)
    {
        const double end = engine().time().time() + limitSeconds;
        while (!done() && engine().time().time() < end)
            engine().step();
        return done();
    }

    // The fever bar fills: "BONUS TIME!", then the minigame shows and its first frame runs.
    void enterMinigame()
    {
        egg().m_feverBar->setFillAmount(1);
        ASSERT_TRUE(runUntil([&] { return root().activeSelf(); }, 5.0)) << "the minigame never showed";
        engine().step();
    }

    // Touches that begin in the next frame, at screen points (pixels); runs that frame.
    void touchScreen(const std::vector<pm::Vec2>& points)
    {
        for (pm::Vec2 p : points)
        {
            const int finger = m_nextFinger++;
            engine().input().feedTouchDown(finger, p);
            engine().input().feedTouchUp(finger, p);
        }
        engine().step();
    }
    pm::Vec2 screenOf(pm::Vec3 world)
    {
        const pm::Vec3 s = pm::Camera::main(engine())->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The screen point of the middle of a UI element.
    pm::Vec2 screenOfUi(const std::string& path)
    {
        pm::GameObject* o = engine().find(path);
        if (!o) o = engine().findIncludingInactive(path);
        auto* rt = o ? dynamic_cast<pm::RectTransform*>(&o->transform()) : nullptr;
        if (!rt)
        {
            ADD_FAILURE() << "no UI element at " << path;
            return {};
        }
        const pm::Canvas* canvas = nullptr;
        for (pm::Transform* t = &o->transform(); t && !canvas; t = t->parent())
            canvas = t->gameObject().getComponent<pm::Canvas>();
        return canvas->rootCanvas().canvasToScreenPoint(rt->canvasRect().center());
    }
    bool resultsShown() { return results().gameObject().activeInHierarchy(); }
    bool resultsInteractive()
    {
        return resultsShown() && resultsGroup().blocksRaycasts() && resultsGroup().interactable();
    }

    // Plays the game that is on: before each frame, every new coin is logged and, if
    // `shouldCatch(throwIndex)`, touched once it has fallen below `catchBelow`; a coin that
    // leaves the flight list counts as caught or fallen by where it left. Ends when the
    // results screen shows (or after `limitSeconds`).
    GameLog play(const std::function<bool(int)>& shouldCatch, double limitSeconds = 600,
                 float catchBelow = 4.0f, const std::function<void(pm::GameObject&)>& onThrow = {})
    {
        GameLog log;
        struct Flying
        {
            pm::GameObject* coin;
            int index;
            bool touched;
        };
        std::vector<Flying> flying;
        const double end = engine().time().time() + limitSeconds;
        while (!resultsShown() && engine().time().time() < end)
        {
            const auto& now = controller().m_currentObjects;
            // Gone from the list since the last frame.
            for (auto it = flying.begin(); it != flying.end();)
            {
                const bool present =
                    std::any_of(now.begin(), now.end(),
                                [&](const pm::Ref<pm::GameObject>& r) { return r.get() == it->coin; });
                if (present)
                {
                    ++it;
                    continue;
                }
                (it->coin->transform().position().y < FallingCoinMinigameObj::kFallenBelow ? log.fallen
                                                                                           : log.caught)++;
                it = flying.erase(it);
            }
            // New in it.
            for (const auto& r : now)
            {
                pm::GameObject* coin = r.get();
                if (std::none_of(flying.begin(), flying.end(),
                                 [&](const Flying& f) { return f.coin == coin; }))
                {
                    flying.push_back({coin, log.thrown++, false});
                    log.speeds.push_back(coin->getComponent<FallingCoinMinigameObj>()->fallSpeed());
                    log.xs.push_back(coin->transform().position().x);
                    log.ys.push_back(coin->transform().position().y);
                    if (onThrow) onThrow(*coin);
                }
            }
            log.maxInFlight = std::max(log.maxInFlight, static_cast<int>(flying.size()));
            std::vector<pm::Vec2> touches;
            for (Flying& f : flying)
                if (!f.touched && shouldCatch(f.index) && f.coin->transform().position().y < catchBelow)
                {
                    f.touched = true;
                    touches.push_back(screenOf(f.coin->transform().position()));
                }
            if (touches.empty())
                engine().step();
            else
                touchScreen(touches);
        }
        log.ended = resultsShown();
        return log;
    }

    // Runs until the results take input, then presses their button as a player does.
    void closeResults()
    {
        ASSERT_TRUE(runUntil([&] { return resultsInteractive(); }, 5.0)) << "the results never took input";
        touchScreen({screenOfUi("MinigameCanvas/ResultsScreen/CollectButton")});
        engine().step(); // the click lands when the touch ends
    }

    fs::path m_dir;
    std::unique_ptr<GameApp> m_app;
    int m_nextFinger = 1;
};

} // namespace minigametest
