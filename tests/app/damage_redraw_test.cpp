// The software renderer redraws only the damaged rectangles of a frame: played through
// taps, a hatching and the bonus game, every frame drawn that way is, pixel for pixel, the
// frame drawn whole, the frames that change little draw little, and what stays the same
// comes from one layer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/game_app.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "support/consent_steps.h"

namespace {

namespace fs = std::filesystem;

class Target
{
public:
    Target(int w, int h, bool damageOnly)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)), scene(std::make_unique<pm::SceneRenderer>(renderer))
    {
        scene->setRedrawDamageOnly(damageOnly);
    }
    ~Target()
    {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw(pm::Engine& engine)
    {
        scene->draw(engine, {static_cast<float>(surface->w), static_cast<float>(surface->h)});
        SDL_RenderFlush(renderer);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<pm::SceneRenderer> scene;
};

// Pixels that differ between the two pictures.
long differing(const SDL_Surface* a, const SDL_Surface* b)
{
    long n = 0;
    for (int y = 0; y < a->h; ++y)
    {
        const auto* ra = static_cast<const Uint32*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch / 4;
        const auto* rb = static_cast<const Uint32*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch / 4;
        for (int x = 0; x < a->w; ++x)
            n += (ra[x] & 0xffffffu) != (rb[x] & 0xffffffu) ? 1 : 0;
    }
    return n;
}

TEST(DamageRedraw, EveryFrameDrawnInPartsIsTheFrameDrawnWhole)
{
    const fs::path dir = fs::temp_directory_path() / ("pm_damage_redraw_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    AppOptions options;
    options.dataDir = dir / "data";
    const char* assets = std::getenv("PM_ASSETS");
    options.assetsDir = assets ? assets : "assets";
    options.screen = {540, 960};
    {
        GameApp app(options);
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        std::string error;
        ASSERT_TRUE(app.boot(error)) << error;
        consent_steps::seedLaterStart();
        ASSERT_TRUE(app.restart(error)) << error;
        pm::Engine& engine = app.engine();
        engine.runFrames(10);
        ASSERT_TRUE(GameScene::instance && GameScene::instance->eggController());
        KD_GameScene& egg = *GameScene::instance->eggController();
        // the first egg hatches after a few taps
        for (LevelStruct& level : egg.m_Levels)
            level.m_requiredLikes = 40;

        Target parts(540, 960, true), whole(540, 960, false);
        const long all = 540L * 960L;
        long smallFrames = 0, settledFrames = 0, hatchingFrames = 0;
        for (int frame = 0; frame < 60 * 14; ++frame)
        {
            // taps on the egg for six seconds, then the bar filled: the bonus game
            if (frame < 60 * 6 && frame % 3 == 0)
            {
                engine.input().feedTouchDown(1, {270, 520});
                engine.input().feedTouchUp(1, {270, 520});
            }
            if (frame == 60 * 11) egg.m_feverBar->setFillAmount(1);
            engine.step();
            parts.draw(engine);
            whole.draw(engine);
            ASSERT_EQ(differing(parts.surface, whole.surface), 0) << "frame " << frame;
            if (parts.scene->lastDrawnPixels() < all / 4) ++smallFrames;
            if (parts.scene->lastSettledCommands() > 0) ++settledFrames;
            if (egg.isCracking()) ++hatchingFrames;
        }
        EXPECT_GT(hatchingFrames, 0) << "the egg never hatched";
        EXPECT_GT(smallFrames, 60) << "damage was never small";
        EXPECT_GT(settledFrames, 60) << "what stayed the same was never drawn from one layer";
    }
    fs::remove_all(dir);
}

} // namespace
