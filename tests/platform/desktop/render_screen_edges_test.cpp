// A portrait game in a taller window: the top bar pinned to the screen's top edge draws
// there, above the letterboxed column, and a dialog's dim marked as a screen cover darkens
// the bars and the pinned bar too, while what the dim holds keeps its place in the column.
#include <gtest/gtest.h>

#include "platform/render2d/camera.h"
#include "platform/ui/screen_cover.h"
#include "platform/ui/screen_top_pin.h"
#include "render_offscreen.h"

namespace pm {
namespace {

using namespace pm::test;

constexpr Vec2 kReference{1080, 1920};
constexpr Color kBars{0.95f, 0.96f, 0.98f};
// 270x600 holds a 270x480 portrait viewport with 60 pixels of bar above and below, 0.25 px a unit.
constexpr Vec2 kTall{270, 600};
constexpr int kBar = 60;

struct TallGame
{
    Engine engine{std::make_unique<HeadlessBackend>(kTall)};
    Image* dim = nullptr;
    ScreenCover* cover = nullptr;

    TallGame()
    {
        engine.setLetterbox(kReference);
        GameObject& cam = engine.createObject("Main Camera");
        camera(cam);
        GameObject& c = engine.createObject("Canvas");
        c.addComponent<RectTransform>();
        c.addComponent<Canvas>().setReferenceResolution(kReference);
        // The top bar: the canvas's top 160 units, pinned to the screen's top edge.
        Image& bar = panelAt(engine, "TopBar", c.transform(), {0, 1760, 1080, 160}, kGreen);
        bar.gameObject().addComponent<ScreenTopPin>();
        // A dialog: a dim over the whole canvas holding a card in its middle.
        auto& fill = engine.createObject("Dim", &c.transform()).addComponent<RectTransform>();
        fill.setAnchors({0, 0}, {1, 1});
        fill.setSizeDelta({0, 0});
        dim = &fill.gameObject().addComponent<Image>();
        dim->setColor(Color::black().withAlpha(0.5f));
        cover = &fill.gameObject().addComponent<ScreenCover>();
        panelAt(engine, "Card", fill, {140, 560, 800, 800}, kRed);
        engine.runFrames(1);
    }
    static void camera(GameObject& o)
    {
        o.transform().setPosition({0, 0, -10});
        auto& camera = o.addComponent<Camera>();
        camera.setOrthographicSize(kReference.y / 2 / 100);
        camera.setBackgroundColor(kBars);
        camera.setMain(true);
    }
};

TEST(ScreenEdges, TheDimCoversTheBarsAndThePinnedTopBarAndItsCardStaysInTheColumn)
{
    TallGame game;
    Offscreen picture{kTall};
    picture.draw(game.engine);
    const Color dimBars{kBars.r * 0.5f, kBars.g * 0.5f, kBars.b * 0.5f};
    const Color dimGreen{0, 0.5f, 0};
    EXPECT_EQ(picture.count(dimGreen, {0, 0, 270, 40}, 3), 270 * 40)
        << "the pinned bar, dimmed, at the top edge";
    EXPECT_EQ(picture.count(dimBars, {0, 600 - kBar, 270, kBar}, 3), 270 * kBar) << "the lower bar, dimmed";
    const SDL_Rect card = picture.bounds(kRed, {}, 3);
    EXPECT_EQ(card.x, 35);
    EXPECT_EQ(card.y, kBar + 140);
    EXPECT_EQ(card.w, 200);

    game.cover->setEnabled(false);
    game.engine.runFrames(1);
    picture.draw(game.engine);
    EXPECT_EQ(picture.count(kBars, {0, 600 - kBar, 270, kBar}, 3), 270 * kBar)
        << "a plain dim leaves the bars";
    EXPECT_EQ(picture.count(kGreen, {0, 0, 270, 40}, 3), 270 * 40) << "and the pinned bar";
}

} // namespace
} // namespace pm
