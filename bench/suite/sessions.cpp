/*
 * Boots the game in a private temporary directory, steps it by hand with made-up touches, and
 * times software-rendered frames. The constructor does the whole setup and returns at the first
 * failure with an error stored, so ok() has to be checked before other calls use the egg screen or
 * the renderer. Touch methods queue input that the following step() consumes, and draw() then
 * renders the state that step left behind. enterMinigame() must succeed before touchSky(), because
 * it works out the point that touchSky() presses.
 */
#include "suite/sessions.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "later_start.h"
#include "minigame/falling_coin_minigame_obj.h"
#include "minigame/minigame_controller.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

namespace perf {

namespace fs = std::filesystem;

SoftwareTarget::SoftwareTarget()
{
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kScreen.x), static_cast<int>(kScreen.y),
                                               32, SDL_PIXELFORMAT_ARGB8888);
    // A failed surface leaves the renderer null too, so ok() can test the renderer alone.
    m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
}

SoftwareTarget::~SoftwareTarget()
{
    // The renderer goes first because it draws into the surface's memory.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

double referenceFrame(SoftwareTarget& target)
{
    SDL_Renderer* r = target.renderer();
    const auto t0 = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(r, 255, 248, 240, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 240, 120, 90, 255);
    const SDL_Rect rect{280, 640, 520, 640};
    SDL_RenderFillRect(r, &rect);
    // SDL may queue draw commands; flushing makes the pixel work happen inside the timed span.
    SDL_RenderFlush(r);
    SDL_RenderPresent(r);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

GameSession::GameSession(Options options)
{
    static int sessions = 0;
    // Process id plus a running number keeps sessions apart: the second session of process 812
    // uses pm_perf_812_1.
    m_dir = fs::temp_directory_path() /
            ("pm_perf_" + std::to_string(::getpid()) + "_" + std::to_string(sessions++));
    // Leftovers from an earlier process with the same id would otherwise be read as saved
    // progress.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    pm::Log::setConsoleLevel(pm::LogLevel::Error);
    AppOptions o = pm::bench::optionsOn(m_dir);
    o.screen = kScreen;
    m_app = std::make_unique<GameApp>(o);
    std::string error;
    if (!pm::bench::startAsReturningPlayer(*m_app, error, [&] {
            if (options.minigameSize > 0)
                pm::Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, options.minigameSize);
        }))
    {
        m_error = error;
        return;
    }
    m_app->engine().runFrames(5);
    GameScene* scene = GameScene::instance;
    m_egg = scene ? scene->eggController() : nullptr;
    if (!m_egg || !m_egg->m_feverBar)
    {
        m_error = "no egg screen after the start";
        return;
    }
    m_minigame = scene->m_MinigameController.get();
    // The largest int as a goal keeps a hatch from interrupting a measurement.
    if (options.goalsOutOfReach)
        for (LevelStruct& level : m_egg->m_Levels)
            level.m_requiredLikes = std::numeric_limits<int>::max();
    if (options.draw)
    {
        m_target = std::make_unique<SoftwareTarget>();
        if (!m_target->ok())
        {
            m_error = std::string("no software renderer: ") + SDL_GetError();
            return;
        }
        // It draws through the target's renderer, so the target is created before it and must
        // outlive it.
        m_scene = std::make_unique<pm::SceneRenderer>(m_target->renderer());
        if (options.wholeFrames) m_scene->setRedrawDamageOnly(false);
    }
}

GameSession::~GameSession()
{
    // Teardown runs against the order of setup: scene renderer, its target, then the app, and the
    // directory last, once the app is gone. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    m_scene.reset();
    m_target.reset();
    if (m_app) m_app->shutdown();
    m_app.reset();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

pm::Engine& GameSession::engine()
{
    return m_app->engine();
}

void GameSession::touchesBegin(int count)
{
    pm::Input& input = engine().input();
    // Fresh finger ids make each touch a new one rather than a continued one. Three fingers land
    // at x 300, 348 and 396.
    input.clear();
    for (int i = 0; i < count; ++i)
        input.feedTouchDown(m_nextFinger++, {300.0f + 48.0f * static_cast<float>(i), 1130.0f});
}

void GameSession::tapEgg()
{
    pm::Input& input = engine().input();
    input.feedTouchDown(m_nextFinger, {540, 1130});
    input.feedTouchUp(m_nextFinger, {540, 1130});
    ++m_nextFinger;
}

void GameSession::emptyFeverBar()
{
    if (pm::Image* bar = m_egg->m_feverBar.get()) bar->setFillAmount(0);
}

void GameSession::step()
{
    engine().step();
}

double GameSession::draw()
{
    // Sessions made without the draw option have no scene renderer and report zero seconds.
    if (!m_scene) return 0;
    const auto t0 = std::chrono::steady_clock::now();
    m_scene->draw(engine(), kScreen);
    SDL_RenderFlush(m_target->renderer());
    SDL_RenderPresent(m_target->renderer());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void GameSession::hatchOnNextTap()
{
    for (LevelStruct& level : m_egg->m_Levels)
        level.m_requiredLikes = std::numeric_limits<int>::max();
    if (m_egg->m_Levels.empty()) return;
    // Levels count from 1 and wrap around the table: with 10 levels, level 11 uses index 0. Only
    // that entry is lowered again, so at 41 likes its goal becomes 42.
    const size_t index = static_cast<size_t>(m_egg->currentLevel() - 1) % m_egg->m_Levels.size();
    m_egg->m_Levels[index].m_requiredLikes = m_egg->currentLikes() + 1;
}

bool GameSession::enterMinigame(size_t held)
{
    if (!m_minigame)
    {
        m_error = "no minigame on the egg screen";
        return false;
    }
    // A full fever bar is what starts the bonus game during the steps below.
    m_egg->m_feverBar->setFillAmount(1);
    // Through the banner into the game; the first coins are held, the rest fall away.
    const auto throwingDone = [&] {
        return m_heldCoins.size() == held && m_minigame->m_currentObjects.size() <= held;
    };
    // Gives up after 3,600 frames, a minute of game time at 60 frames a second.
    for (int frame = 0; frame < 60 * 60 && !throwingDone(); ++frame)
    {
        for (const auto& ref : m_minigame->m_currentObjects)
        {
            if (m_heldCoins.size() == held) break;
            auto* coin = ref->getComponent<FallingCoinMinigameObj>();
            if (coin && std::find(m_heldCoins.begin(), m_heldCoins.end(), coin) == m_heldCoins.end())
            {
                coin->InitiateFallingCoin(0.0f); // hovers: still moved every frame, by nothing
                m_heldCoins.push_back(coin);
            }
        }
        engine().step();
    }
    // Reached with extra coins only when the first loop ran out of frames; they get 1,200 more to
    // fall away.
    for (int frame = 0; frame < 60 * 20 && m_minigame->m_currentObjects.size() > held; ++frame)
        engine().step();
    // Too few coins fail as well as too many, since the measurement depends on the exact count.
    if (m_minigame->m_currentObjects.size() != held)
    {
        m_error = "the held coins did not stay in flight";
        return false;
    }
    const pm::Vec3 sky = pm::Camera::main(engine())->worldToScreenPoint({-5.2f, -9.3f, 0});
    m_sky = {sky.x, sky.y};
    return true;
}

size_t GameSession::coinsInFlight() const
{
    return m_minigame ? m_minigame->m_currentObjects.size() : 0;
}

void GameSession::touchSky()
{
    pm::Input& input = engine().input();
    input.clear();
    input.feedTouchDown(m_nextFinger++, m_sky);
}

} // namespace perf
