// Camera projection between screen pixels (top-left origin) and the world, on portrait
// and landscape screens, and which camera counts as the main one.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/headless/headless_backend.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

// Checks how a Camera converts between screen pixels, viewport fractions and world points, and
// which camera Camera::main() picks. The parameterised fixture gives each projection test a
// headless engine of the case's screen size with one camera in it, and the expected values are
// worked out from the same case. The later tests build their own engines, because they compare two
// resolutions or change the set of shown cameras step by step.
struct Screen
{
    float width, height;
};

// orthographicSize is half of the visible height; the half width follows from the aspect. On a
// 1080 x 1920 screen, size 5 shows 10 units of height and 2 * 5 * 0.5625 = 5.625 units of width.
struct CameraCase
{
    Screen screen;
    Vec3 cameraPosition;
    float orthographicSize;
};

class CameraProjection : public ::testing::TestWithParam<CameraCase>
{
protected:
    CameraProjection()
        : engine(std::make_unique<HeadlessBackend>(Vec2{GetParam().screen.width, GetParam().screen.height}))
    {
        GameObject& o = engine.createObject("Main Camera");
        o.transform().setPosition(GetParam().cameraPosition);
        camera = &o.addComponent<Camera>();
        camera->setOrthographicSize(GetParam().orthographicSize);
    }

    Engine engine;
    // Points at the component created in `engine`, so it must not be used after the engine is
    // gone.
    Camera* camera = nullptr;
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_P(CameraProjection, ScreenCentreIsTheCameraAndEdgesAreTheOrthographicSize)
{
    // The names bind by position, so they must keep the order of the fields in CameraCase.
    const auto [screen, pos, size] = GetParam();
    const float aspect = screen.width / screen.height;
    EXPECT_FLOAT_EQ(camera->aspect(), aspect);

    // z on screen is the distance in front of the camera.
    expectNear(camera->screenToWorldPoint({screen.width / 2, screen.height / 2, 10}),
               {pos.x, pos.y, pos.z + 10}, 1e-4f);
    // Top edge of the screen (y = 0 in pixels) is the top of the world view.
    EXPECT_NEAR(camera->screenToWorldPoint({screen.width / 2, 0, 0}).y, pos.y + size, 1e-4f);
    // Pixel y grows downwards while world y grows upwards, so the largest pixel y gives the lowest
    // world y. With the camera at y = -2 and size 9.6, the top edge is 7.6 and the bottom edge
    // -11.6.
    EXPECT_NEAR(camera->screenToWorldPoint({screen.width / 2, screen.height, 0}).y, pos.y - size, 1e-4f);
    const Vec3 bottomLeft = camera->screenToWorldPoint({0, screen.height, 0});
    EXPECT_NEAR(bottomLeft.x, pos.x - size * aspect, 1e-4f);
    EXPECT_NEAR(camera->screenToWorldPoint({screen.width, 0, 0}).x, pos.x + size * aspect, 1e-4f);

    // The rectangle starts at its bottom left corner in world units, which is why it is compared
    // with the pixel (0, screen.height) and not with (0, 0).
    const Rect view = camera->visibleWorldRect();
    EXPECT_NEAR(view.x, bottomLeft.x, 1e-4f);
    EXPECT_NEAR(view.y, bottomLeft.y, 1e-4f);
    EXPECT_NEAR(view.height, 2 * size, 1e-4f);
}

TEST_P(CameraProjection, ScreenToWorldAndBackRoundTrips)
{
    const Screen screen = GetParam().screen;
    // The last pixel lies 40 to the right of the screen and 25 above it, so the conversions must
    // not clamp to the screen. The differing z values show that depth survives the trip as well.
    const Vec3 pixels[] = {{0, 0, 10},
                           {screen.width, screen.height, 10},
                           {screen.width * 0.25f, screen.height * 0.8f, 3},
                           {137, 911, 0},
                           {screen.width + 40, -25, 10}};
    for (const Vec3 px : pixels)
    {
        SCOPED_TRACE(testing::Message() << "pixel " << px.x << "," << px.y);
        // The tolerance is wider than for world points because a pixel is a small unit: at size 5
        // on a 1920 pixel high screen one world unit is 192 pixels, so a world error of 0.00001
        // already shows as about 0.002 pixels.
        expectNear(camera->worldToScreenPoint(camera->screenToWorldPoint(px)), px, 2e-3f);
    }
    // With the camera at z = -10 these points have screen depths 10, 10 and 14. The last one is
    // outside the view of the size 5 cameras and must still come back unchanged.
    const Vec3 worlds[] = {{0, 0, 0}, {1.25f, -3.5f, 0}, {-7, 12, 4}};
    for (const Vec3 w : worlds)
    {
        SCOPED_TRACE(testing::Message() << "world " << w.x << "," << w.y);
        expectNear(camera->screenToWorldPoint(camera->worldToScreenPoint(w)), w, 1e-4f);
    }
}

TEST_P(CameraProjection, ViewportRunsFromBottomLeftToTopRight)
{
    const Screen screen = GetParam().screen;
    // Viewport y grows upwards, against pixel y, so the pixel at the bottom left maps to (0, 0).
    // The z value passes through untouched.
    expectNear(camera->screenToViewportPoint({0, screen.height, 2}), {0, 0, 2}, 1e-6f);
    expectNear(camera->screenToViewportPoint({screen.width, 0, 2}), {1, 1, 2}, 1e-6f);
    const Vec3 world{2.5f, -1, 0};
    expectNear(camera->viewportToWorldPoint(camera->worldToViewportPoint(world)), world, 1e-4f);
}

// Two portrait screens share one aspect at different resolutions, and a landscape one has an
// aspect above 1. The moved cameras catch a conversion that forgets the camera's position, which
// the ones at x = y = 0 would not.
INSTANTIATE_TEST_SUITE_P(Screens, CameraProjection,
                         ::testing::Values(CameraCase{{1080, 1920}, {0, 0, -10}, 5},
                                           CameraCase{{540, 960}, {0, 0, -10}, 5},
                                           CameraCase{{1920, 1080}, {0, 0, -10}, 5},
                                           CameraCase{{1080, 1920}, {3, -2, -10}, 9.6f},
                                           CameraCase{{540, 960}, {-4.5f, 7, -10}, 2.5f},
                                           CameraCase{{1920, 1080}, {3, -2, -10}, 9.6f}));

// A world point lands on the same fraction of the screen whatever its resolution.
TEST(Camera, SameWorldPointScalesWithScreenResolution)
{
    const Vec3 world{1.5f, 2.25f, 0};
    Vec3 big, small;
    {
        // The result is copied out as a plain Vec3, since the engine and its camera end with this
        // block.
        Engine engine(std::make_unique<HeadlessBackend>(Vec2{1080, 1920}));
        big = engine.createObject("cam").addComponent<Camera>().worldToScreenPoint(world);
    }
    {
        Engine engine(std::make_unique<HeadlessBackend>(Vec2{540, 960}));
        small = engine.createObject("cam").addComponent<Camera>().worldToScreenPoint(world);
    }
    // 540 x 960 is exactly half of 1080 x 1920, so both pixel coordinates must halve.
    EXPECT_NEAR(small.x * 2, big.x, 1e-3f);
    EXPECT_NEAR(small.y * 2, big.y, 1e-3f);
    // Up in the world is up on the screen: a smaller pixel y than the centre.
    EXPECT_LT(big.y, 960.0f);
}

TEST(Camera, MainIsTheFirstShownCameraMarkedMain)
{
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);

    // Created and shown first but not marked main, so it has to be passed over until setMain(true)
    // below.
    Camera& ui = engine.createObject("UI Camera").addComponent<Camera>();
    Camera& first = engine.createObject("Main Camera").addComponent<Camera>();
    first.setMain(true);
    Camera& second = engine.createObject("Other Main").addComponent<Camera>();
    second.setMain(true);
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Camera::allCameras(engine).size(), 3u);

    // A camera drops out in two ways, and both are tried: here its object is hidden, and further
    // down the component itself is disabled.
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera not marked main is never returned";
    ui.setMain(true);
    EXPECT_EQ(Camera::main(), &ui);

    // Shown again, the first one joins behind the ones already shown.
    first.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), &ui);
    engine.destroy(ui.gameObject());
    // The destroyed object is given a frame to go before main() is asked again.
    engine.runFrames(1);
    EXPECT_EQ(Camera::main(), &first);
}

TEST(Camera, InstantiatedCameraKeepsItsSettings)
{
    Engine engine;
    GameObject& templ = engine.createObject("Template");
    Camera& c = templ.addComponent<Camera>();
    c.setOrthographicSize(9.6f);
    c.setDepth(2);
    c.setBackgroundColor(Color::black());
    // The template is hidden before copying and the copy is shown explicitly, so allCameras() must
    // list the copy alone.
    templ.setActive(false);

    GameObject& copy = engine.instantiate(templ);
    copy.setActive(true);
    Camera* cc = copy.getComponent<Camera>();
    ASSERT_NE(cc, nullptr);
    EXPECT_FLOAT_EQ(cc->orthographicSize(), 9.6f);
    EXPECT_FLOAT_EQ(cc->depth(), 2);
    EXPECT_EQ(cc->backgroundColor(), Color::black());
    ASSERT_EQ(Camera::allCameras(engine).size(), 1u);
    EXPECT_EQ(Camera::allCameras(engine)[0], cc);
}

} // namespace
} // namespace pm
