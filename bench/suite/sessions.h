// The game sessions the performance suite measures: the real game booted headless after
// its first launch (no welcome tutorial) on the egg screen, optionally with an off-screen
// 1080x1920 SDL software renderer that draws each frame as the window would.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/math/vec.h"

class KD_GameScene;
class MinigameController;
class FallingCoinMinigameObj;

namespace pm {
class Engine;
class SceneRenderer;
} // namespace pm

namespace perf {

inline constexpr pm::Vec2 kScreen{1080, 1920};

// An off-screen software renderer of the screen's size.
class SoftwareTarget
{
public:
    SoftwareTarget();
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    SDL_Renderer* renderer() const { return m_renderer; }
    bool ok() const { return m_renderer != nullptr; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

// The floor a drawn frame is compared with: a clear, one rectangle and a present.
double referenceFrame(SoftwareTarget& target);

class GameSession
{
public:
    struct Options
    {
        bool draw = false;           // an off-screen software renderer draws every frame
        bool goalsOutOfReach = true; // no egg hatches, however many likes
        int minigameSize = 0;        // coins in the catch-the-coins game (0: the designer's)
        bool wholeFrames = false;    // every frame drawn whole, not only where it changed
    };
    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    pm::Engine& engine();
    KD_GameScene& egg() { return *m_egg; }

    // Fingers that begin (and stay down) in the next frame, spread over the egg; last
    // frame's fingers leave without an end phase, so each frame has exactly that many.
    void touchesBegin(int count);
    // A tap on the egg: down and up before the next frame.
    void tapEgg();
    // Taps at a high rate fill the fever bar and start the bonus game: keep the bar empty.
    void emptyFeverBar();
    // One game frame (not drawn).
    void step();
    // Draws the frame the game is on and presents it; seconds taken.
    double draw();

    // The next tap hatches the egg.
    void hatchOnNextTap();

    // Into the catch-the-coins game with `held` coins held hovering in the sky; false with
    // error() set when the coins did not stay.
    bool enterMinigame(size_t held);
    size_t coinsInFlight() const;
    // A touch that begins on the empty sky in the next frame.
    void touchSky();

private:
    std::filesystem::path m_dir;
    std::unique_ptr<GameApp> m_app;
    std::unique_ptr<SoftwareTarget> m_target;
    std::unique_ptr<pm::SceneRenderer> m_scene;
    KD_GameScene* m_egg = nullptr;
    MinigameController* m_minigame = nullptr;
    std::vector<const FallingCoinMinigameObj*> m_heldCoins;
    pm::Vec2 m_sky;
    std::string m_error;
    int m_nextFinger = 1;
};

} // namespace perf
