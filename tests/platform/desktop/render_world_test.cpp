// The world as the renderer draws it through the main camera: sorting by layer, order and
// scene order; flips, turns, pivots and scale; the crack overlay of a sprite mask;
// particles and trails; and the canvases behind and over it.
#include <gtest/gtest.h>

#include "platform/render2d/camera.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/particle_system_renderer.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/render2d/trail_renderer.h"
#include "platform/render2d/world_clip_rect.h"
#include "render_offscreen.h"

namespace pm {
namespace {

using namespace pm::test;

// Places sprites, masks, particles, trails and canvases in front of one main camera and checks the
// pixels that come out. World holds the engine, the camera and the offscreen picture; its draw
// runs a frame and then renders, while tests that must control time run frames themselves and draw
// the picture directly. A world point (x, y) lands at pixel (100 + 100x, 100 - 100y), and the
// expected positions follow from that.
constexpr Vec2 kScreen{200, 200};
// Differs from black and from the colours of the sprites, so a pixel showing it proves that the
// camera cleared there and nothing covered it.
constexpr Color kSky{0.2f, 0.3f, 0.4f};

// A camera showing two world units top to bottom: 100 pixels per unit, the origin at (100, 100).
struct World
{
    Engine engine{std::make_unique<HeadlessBackend>(kScreen)};
    Offscreen picture{kScreen};
    Camera* camera = nullptr;

    World()
    {
        GameObject& o = engine.createObject("Main Camera");
        // Stands back along z from the sprites, which lie at z = 0.
        o.transform().setPosition({0, 0, -10});
        camera = &o.addComponent<Camera>();
        // The size is half the visible height: 1 gives two units over 200 pixels, or 100 pixels
        // per unit.
        camera->setOrthographicSize(1);
        camera->setBackgroundColor(kSky);
        camera->setMain(true);
    }
    // A solid square of `pixels` (100 pixels per unit) at `at`.
    SpriteRenderer& square(const std::string& name, Vec3 at, int pixels, Color c, int order = 0)
    {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(spriteOf(paintedTexture(pixels, pixels, [c](int, int) { return c; })));
        r.setSortingOrder(order);
        // Returned so that a test can go on to set the layer, colour or parent.
        return r;
    }
    void draw()
    {
        engine.runFrames(1);
        picture.draw(engine);
    }
};

// In pixels A covers x 70 to 130, B 90 to 150 and C 50 to 110. So x = 125 compares A with B, x =
// 85 compares A with C, and x = 145 lies in B alone.
TEST(WorldDrawing, SortsByLayerThenOrderThenSceneOrder)
{
    World w;
    w.square("A", {0, 0, 0}, 60, kRed, 5);
    w.square("B", {0.2f, 0, 0}, 60, kGreen, 1); // created later, lower order: under A
    w.square("C", {-0.2f, 0, 0}, 60, kBlue, 5); // same order as A, later: over it
    // The list runs from back to front, which puts every "Front" sprite over the "Default" ones.
    w.picture.scene().setSortingLayers({"Default", "Front"});
    // The orders are set against the layers on purpose: -100 here and 100 for E, so comparing
    // order before layer would show red.
    w.square("D", {0, 0.6f, 0}, 40, kYellow, -100).setSortingLayerName("Front");
    w.square("E", {0, 0.6f, 0}, 60, kRed, 100); // Default: under the Front layer whatever its order
    w.draw();
    EXPECT_TRUE(near(w.picture.at(125, 100), kRed, 8)) << "A over B";
    EXPECT_TRUE(near(w.picture.at(85, 100), kBlue, 8)) << "C over A";
    EXPECT_TRUE(near(w.picture.at(145, 100), kGreen, 8)) << "B where nothing covers it";
    EXPECT_TRUE(near(w.picture.at(100, 40), kYellow, 8)) << "the Front layer over Default";
    EXPECT_TRUE(near(w.picture.at(100, 190), kSky, 4)) << "the camera's background";
}

TEST(WorldDrawing, FlipsTurnsPivotAndScalePlaceThePicture)
{
    // 40x20: left half red, right half green.
    auto halves = paintedTexture(40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
    struct Case
    {
        const char* name;
        bool flipX;
        float turn; // degrees about z
        Vec2 pivot;
        float scale;
        // In picture pixels with y down, so after a quarter turn anticlockwise the red left half
        // is at the bottom, at row 110.
        Vec2 red, green; // picture points that must show each colour
    };
    // With the pivot at its lower-left corner the picture covers x 100 to 140 and rows 80 to 100,
    // its red half ending at x = 120; hence the points 110 and 130 at row 95.
    const Case cases[] = {
        {"plain", false, 0, {0.5f, 0.5f}, 1, {90, 100}, {110, 100}},
        {"flipped", true, 0, {0.5f, 0.5f}, 1, {110, 100}, {90, 100}},
        {"turned a quarter anticlockwise", false, 90, {0.5f, 0.5f}, 1, {100, 110}, {100, 90}},
        {"pivot at the lower-left", false, 0, {0, 0}, 1, {110, 95}, {130, 95}},
        {"twice the size", false, 0, {0.5f, 0.5f}, 2, {70, 100}, {130, 100}},
    };
    for (const Case& c : cases)
    {
        // A new world for each case keeps the last case's sprite out of the pixel counts.
        World w;
        // Copied so that the pivot can be set for this case alone.
        auto sprite = std::make_shared<Sprite>(*spriteOf(halves));
        sprite->pivot = c.pivot;
        GameObject& o = w.engine.createObject("Sprite");
        o.transform().setLocalEulerAngles({0, 0, c.turn});
        o.transform().setLocalScale({c.scale, c.scale, 1});
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(sprite);
        r.setFlipX(c.flipX);
        w.draw();
        EXPECT_TRUE(near(w.picture.at(static_cast<int>(c.red.x), static_cast<int>(c.red.y)), kRed, 8))
            << c.name;
        EXPECT_TRUE(near(w.picture.at(static_cast<int>(c.green.x), static_cast<int>(c.green.y)), kGreen, 8))
            << c.name;
        const int area = w.picture.count(kRed) + w.picture.count(kGreen);
        // Doubling the scale makes four times the area, 3200 pixels instead of 800. The tolerance
        // grows with the length of the seam and edges, where blended pixels match neither colour.
        EXPECT_NEAR(area, 40 * 20 * c.scale * c.scale, 40 * c.scale) << c.name;
    }
}

TEST(WorldDrawing, TintMultipliesAndZeroAlphaHides)
{
    World w;
    w.square("Tinted", {-0.5f, 0, 0}, 40, Color::white()).setColor(kBlue);
    // Its colour is still white, so the count of white below would find it if alpha were ignored.
    w.square("Gone", {0.5f, 0, 0}, 40, Color::white()).setColor(Color::white().withAlpha(0));
    w.draw();
    EXPECT_EQ(w.picture.count(kBlue, {}, 4), 40 * 40);
    EXPECT_EQ(w.picture.count(Color::white(), {}, 4), 0);
}

// In pixels the egg covers 60 to 140, the mask 70 to 130 and the face 90 to 110, on both axes.
// Each point checked therefore lies in one more layer than the next, and the egg still showing at
// 135 proves that the mask picture does not cut it.
TEST(WorldDrawing, AMaskPictureIsAnOverlayAtItsFrontOrder)
{
    World w;
    SpriteRenderer& egg = w.square("Egg", {0, 0, 0}, 80, kRed, 10);
    GameObject& crack = w.engine.createObject("Crack", &egg.transform());
    auto& mask = crack.addComponent<SpriteMask>();
    mask.setSprite(spriteOf(paintedTexture(60, 60, [](int, int) { return kYellow; })));
    // Falls between the egg's 10 and the face's 12.
    mask.setFrontSortingOrder(11);
    w.square("Face", {0, 0, 0}, 20, kGreen, 12);
    w.draw();
    EXPECT_TRUE(near(w.picture.at(100, 100), kGreen, 8)) << "the face over the cracks";
    EXPECT_TRUE(near(w.picture.at(125, 100), kYellow, 8)) << "the cracks over the egg";
    EXPECT_TRUE(near(w.picture.at(135, 100), kRed, 8)) << "the egg round them";
}

TEST(WorldDrawing, ParticlesAreDrawnAtTheirPlaceSizeAndColour)
{
    // Run with a sprite and without one: the particle must cover the same square either way.
    for (bool withSprite : {true, false})
    {
        World w;
        GameObject& o = w.engine.createObject("Sparks");
        o.transform().setPosition({0.5f, 0.5f, 0});
        auto& ps = o.addComponent<ParticleSystem>();
        // Automatic play and emission are off and speed is zero, so the single particle emitted by
        // hand stays at the object's position.
        ps.main().playOnAwake = false;
        ps.main().startSpeed = 0;
        ps.main().startSize = 0.3f;
        ps.main().startColor = kRed;
        ps.main().simulationSpace = ParticleSimulationSpace::World;
        ps.emission().rateOverTime = 0;
        ps.shape().enabled = false;
        auto& r = o.addComponent<ParticleSystemRenderer>();
        if (withSprite)
            r.setSprite(spriteOf(paintedTexture(16, 16, [](int, int) { return Color::white(); })));
        w.engine.runFrames(1);
        ps.emit(1);
        // Draws without running another frame, so the particle is seen just as it was emitted.
        // World::draw would advance it first.
        w.picture.draw(w.engine);
        const SDL_Rect box = w.picture.bounds(kRed, {}, 8);
        // World (0.5, 0.5) is pixel (150, 50), and a size of 0.3 units is 30 pixels.
        EXPECT_NEAR(box.x + box.w / 2, 150, 2) << (withSprite ? "sprite" : "square");
        EXPECT_NEAR(box.y + box.h / 2, 50, 2);
        EXPECT_NEAR(box.w, 30, 2);
        EXPECT_NEAR(box.h, 30, 2);
    }
}

TEST(WorldDrawing, ATrailIsAStripAlongItsPoints)
{
    World w;
    GameObject& o = w.engine.createObject("Comet");
    auto& trail = o.addComponent<TrailRenderer>();
    trail.setStartWidth(0.2f);
    // Equal widths and colours at both ends keep the strip uniform, so its bounding box gives the
    // width directly.
    trail.setEndWidth(0.2f);
    trail.setStartColor(kGreen);
    trail.setEndColor(kGreen);
    // Eleven stops from x = -0.5 to 0.5, with a frame at each so that the trail can follow the
    // movement; one jump to the end would not test the points between.
    for (int i = 0; i <= 10; ++i)
    {
        o.transform().setPosition({-0.5f + 0.1f * static_cast<float>(i), 0, 0});
        w.engine.runFrames(1);
    }
    w.picture.draw(w.engine);
    const SDL_Rect box = w.picture.bounds(kGreen, {}, 8);
    // The path from -0.5 to 0.5 maps to pixels 50 to 150, and the width of 0.2 to 20 rows centred
    // on row 100.
    EXPECT_NEAR(box.x, 50, 2);
    EXPECT_NEAR(box.x + box.w, 150, 2);
    EXPECT_NEAR(box.h, 20, 2);
    EXPECT_NEAR(box.y + box.h / 2, 100, 2);
}

TEST(WorldDrawing, CanvasesBelowZeroGoBehindTheWorldAndTheRestOverIt)
{
    World w;
    Canvas& back = pixelCanvas(w.engine, -5, "Back");
    panelAt(w.engine, "Card", back.transform(), {0, 0, 200, 200}, kGreen);
    w.square("Egg", {0, 0, 0}, 60, kRed);
    // Zero is the boundary: the lowest order that still goes over the world.
    Canvas& front = pixelCanvas(w.engine, 0, "Front");
    // Canvas y points up, so this covers columns 100 to 200 and rows 0 to 100. The egg covers 70
    // to 130 on both axes, so (110, 90) lies in both and (90, 110) only in the egg.
    panelAt(w.engine, "Badge", front.transform(), {100, 100, 100, 100}, kBlue); // the upper-right quarter
    w.draw();
    EXPECT_TRUE(near(w.picture.at(10, 190), kGreen, 8)) << "the back canvas";
    EXPECT_TRUE(near(w.picture.at(90, 110), kRed, 8)) << "the world over it";
    EXPECT_TRUE(near(w.picture.at(110, 90), kBlue, 8)) << "the front canvas over the world";
}

TEST(WorldDrawing, AClipRectCutsWhatIsBelowItAndNothingElse)
{
    World w;
    // The frame: the world's lower-left quarter plus a bit, its own object moved so the
    // rectangle is in its local units.
    GameObject& frame = w.engine.createObject("Frame");
    frame.transform().setPosition({-0.5f, -0.5f, 0});
    frame.addComponent<WorldClipRect>().setRect({-0.5f, -0.5f, 1.0f, 1.0f}); // world -1..0 on both axes
    SpriteRenderer& inside = w.square("Slider", {0, 0, 0}, 120, kRed, 1);    // 1.2 units, centred
    // Keeps the world position while reparenting, so the square stays centred on the origin and
    // reaches past the frame's top and right edges.
    inside.transform().setParent(&frame.transform(), true);
    w.square("Free", {0.5f, 0.5f, 0}, 40, kGreen, 2); // not below the frame: never cut
    w.draw();
    EXPECT_TRUE(near(w.picture.at(80, 120), kRed, 8)) << "inside the frame";
    // World (0.2, -0.2) is within the square, which reaches 0.6, but past the frame's edge at 0,
    // so the sky must show.
    EXPECT_TRUE(near(w.picture.at(120, 120), kSky, 4)) << "right of the frame: cut";
    EXPECT_TRUE(near(w.picture.at(80, 80), kSky, 4)) << "above the frame: cut";
    EXPECT_TRUE(near(w.picture.at(150, 50), kGreen, 8)) << "outside any frame";

    // What slides in the frame stays cut by it; the frame itself does not move.
    inside.transform().setPosition({-0.2f, -0.3f, 0});
    // The square now covers columns 20 to 140 and rows 70 to 190, while the cut stays at column
    // 100, between the two points checked.
    w.draw();
    EXPECT_TRUE(near(w.picture.at(90, 150), kRed, 8)) << "the moved square, inside";
    EXPECT_TRUE(near(w.picture.at(110, 150), kSky, 4)) << "the moved square, past the frame's edge";
    frame.getComponent<WorldClipRect>()->setEnabled(false);
    // Back where it started, so the pixel that was cut at (120, 120) must now be red.
    inside.transform().setPosition({0, 0, 0});
    w.draw();
    EXPECT_TRUE(near(w.picture.at(120, 120), kRed, 8)) << "a disabled clip cuts nothing";
}

} // namespace
} // namespace pm
