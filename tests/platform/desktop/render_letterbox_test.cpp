// A portrait game in a window of another shape: the canvas and the world are drawn in the
// same centred viewport, the bars stay the camera's background, and a touch where a
// button is drawn, or where a sprite is drawn, lands on it.
#include <gtest/gtest.h>

#include "platform/render2d/camera.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "render_offscreen.h"

namespace pm {
namespace {

using namespace pm::test;

constexpr Vec2 kReference{1080, 1920};
constexpr Color kBars{0.95f, 0.96f, 0.98f};
// 400x480 holds a 270x480 portrait viewport, 65 pixels of bar either side, 0.25 pixels per unit.
constexpr Vec2 kWide{400, 480};
constexpr int kBar = 65;

struct PortraitGame
{
    Engine engine{std::make_unique<HeadlessBackend>(kWide)};
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    PortraitGame()
    {
        engine.setLetterbox(kReference);
        GameObject& cam = engine.createObject("Main Camera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->setOrthographicSize(kReference.y / 2 / 100); // 100 canvas units per world unit
        camera->setBackgroundColor(kBars);
        camera->setMain(true);

        engine.createObject("EventSystem").addComponent<EventSystem>();
        GameObject& c = engine.createObject("Canvas");
        c.addComponent<RectTransform>();
        canvas = &c.addComponent<Canvas>();
        canvas->setReferenceResolution(kReference);
        canvas->setSortingOrder(-1); // behind the world, so the egg shows over the panel
        c.addComponent<GraphicRaycaster>();
        // A panel stretched over the whole canvas, and a button near the top-right corner.
        auto& fill = engine.createObject("Fill", &c.transform()).addComponent<RectTransform>();
        fill.setAnchors({0, 0}, {1, 1});
        fill.setSizeDelta({0, 0});
        fill.gameObject().addComponent<Image>().setColor(kRed);
        fill.gameObject().getComponent<Image>()->setRaycastTarget(false);
        Image& face = panelAt(engine, "Shop", c.transform(), {860, 1720, 200, 160}, kGreen);
        button = &face.gameObject().addComponent<Button>();
        button->onClick().addListener([this] { ++clicks; });

        GameObject& egg = engine.createObject("Egg");
        egg.transform().setPosition({2, 3, 0});
        egg.addComponent<SpriteRenderer>().setSprite(
            spriteOf(paintedTexture(100, 100, [](int, int) { return kBlue; })));
        engine.runFrames(1);
    }

    void tap(Vec2 screen)
    {
        engine.input().feedTouchDown(9, screen);
        engine.runFrames(1);
        engine.input().feedTouchUp(9, screen);
        engine.runFrames(1);
    }
};

Vec2 centreOf(SDL_Rect r)
{
    return {static_cast<float>(r.x) + static_cast<float>(r.w) * 0.5f,
            static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f};
}

TEST(Letterbox, TheCanvasFillsTheCentredViewportAndTheBarsStayBackground)
{
    PortraitGame game;
    Offscreen picture{kWide};
    picture.draw(game.engine);
    EXPECT_EQ(game.engine.viewport(), (Rect{kBar, 0, 270, 480}));
    const int h = picture.height();
    EXPECT_EQ(picture.count(kBars, {0, 0, kBar, h}, 2), kBar * h) << "left bar untouched";
    EXPECT_EQ(picture.count(kBars, {400 - kBar, 0, kBar, h}, 2), kBar * h) << "right bar untouched";
    const SDL_Rect drawn = picture.bounds([](SDL_Color c) { return !near(c, kBars, 2); });
    EXPECT_EQ(drawn.x, kBar);
    EXPECT_EQ(drawn.w, 270);
    EXPECT_EQ(drawn.h, 480);
}

TEST(Letterbox, ATapOnTheDrawnButtonClicksIt)
{
    PortraitGame game;
    Offscreen picture{kWide};
    picture.draw(game.engine);
    const SDL_Rect shop = picture.bounds(kGreen, {}, 8);
    ASSERT_GT(shop.w, 0);
    EXPECT_NEAR(shop.w, 200 * 0.25f, 1) << "drawn at the canvas scale";
    game.tap(centreOf(shop));
    EXPECT_EQ(game.clicks, 1);
    // Just outside what is drawn, and in the bar beside it: no click.
    game.tap({static_cast<float>(shop.x - 3), centreOf(shop).y});
    game.tap({static_cast<float>(shop.x + shop.w + kBar / 2), centreOf(shop).y});
    EXPECT_EQ(game.clicks, 1);
}

TEST(Letterbox, TheWorldIsDrawnWhereTheCameraPutsIt)
{
    PortraitGame game;
    Offscreen picture{kWide};
    picture.draw(game.engine);
    const SDL_Rect egg = picture.bounds(kBlue, {}, 8);
    ASSERT_GT(egg.w, 0);
    EXPECT_NEAR(egg.w, 25, 1) << "one world unit is 100 canvas units";
    const Vec2 c = centreOf(egg);
    const Vec3 world = game.camera->screenToWorldPoint({c.x, c.y, 10});
    EXPECT_NEAR(world.x, 2, 0.05f);
    EXPECT_NEAR(world.y, 3, 0.05f);
    const Vec2 canvasPoint = game.canvas->screenToCanvasPoint(c);
    EXPECT_NEAR(canvasPoint.x, 540 + 200, 4) << "the world and the canvas agree";
    EXPECT_NEAR(canvasPoint.y, 960 + 300, 4);
}

TEST(Letterbox, AnOutputOfAnotherSizeIsTheSameFrameScaled)
{
    PortraitGame game;
    Offscreen small{kWide}, large{kWide * 2};
    small.draw(game.engine);
    large.draw(game.engine);
    const SDL_Rect a = small.bounds(kGreen, {}, 8), b = large.bounds(kGreen, {}, 8);
    EXPECT_NEAR(b.x, a.x * 2, 2);
    EXPECT_NEAR(b.y, a.y * 2, 2);
    EXPECT_NEAR(b.w, a.w * 2, 2);
    EXPECT_EQ(large.count(kBars, {0, 0, kBar * 2, large.height()}, 2), kBar * 2 * large.height());
}

} // namespace
} // namespace pm
