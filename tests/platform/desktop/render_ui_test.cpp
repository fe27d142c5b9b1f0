// What the renderer makes of UI images: every fill method shows the right part of its
// rectangle, slices keep their borders, raw images scroll through their UV window, and the
// canvas walk honours order, canvas groups, masks, shadows and a pressed control.
#include <gtest/gtest.h>

#include "platform/backend/sdl/render_canvas.h"
#include "platform/backend/sdl/render_image_fill.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/shadow.h"
#include "render_offscreen.h"

namespace pm {
namespace {

using namespace pm::test;

// Builds small UI scenes on a headless engine, draws them into an offscreen picture, and checks
// the result by single pixels and by counts of one colour. Most tests go through UiPicture in a
// fixed order: lay out panels, run a frame, draw, then read. Layout rectangles are canvas units
// with y up, one unit to a pixel, while the rectangles given to count are picture pixels. Anything
// no panel covers stays black, so black stands for "nothing drawn". The radial fan geometry is
// also tested alone, without an engine.
constexpr Vec2 kScreen{200, 100};

// The members initialise in the order they are declared: canvas is a reference into an object made
// by engine, so engine must stay above it.
struct UiPicture
{
    Engine engine{std::make_unique<HeadlessBackend>(kScreen)};
    Canvas& canvas = pixelCanvas(engine);
    Offscreen picture{kScreen};

    Transform& root() { return canvas.transform(); }
    void draw() { picture.draw(engine); }
    // The colour at canvas point (x, y), y up.
    SDL_Color at(float x, float y)
    {
        // Picture rows grow downwards while canvas y grows upwards. Taking one off picks the row
        // that lies just above the line y, so y = 0 reads the bottom row and not one past it.
        return picture.at(static_cast<int>(x), screenY(y, picture.height()) - 1);
    }
};

struct FillCase
{
    const char* name;
    FillMethod method;
    // Which side a number means depends on the method: 0 is the left for Horizontal, the bottom
    // for Vertical and Radial360, and the lower-left corner for Radial90.
    int origin;
    // Serves both as the fill amount set and as the share of the rectangle's area expected, so a
    // radial case needs a sweep whose angle and area shares agree.
    float amount;
    bool clockwise;
    Vec2 shown;  // a point of the rectangle (0..1, y up) that must be filled; x < 0: none
    Vec2 hidden; // and one that must not
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageFill : public ::testing::TestWithParam<FillCase>
{};

TEST_P(ImageFill, ShowsItsAmountOfTheRectangleFromItsOrigin)
{
    const FillCase& c = GetParam();
    UiPicture ui;
    const Rect r{40, 20, 120, 60};
    Image& img = panelAt(ui.engine, "Fill", ui.root(), r, kRed);
    img.setType(ImageType::Filled);
    img.setFillMethod(c.method);
    img.setFillOrigin(c.origin);
    img.setFillAmount(c.amount);
    img.setFillClockwise(c.clockwise);
    ui.engine.runFrames(1);
    ui.draw();

    // The canvas rectangle can be reused as picture pixels only because it is centred in height:
    // 20 rows lie below it and 100 - 20 - 60 = 20 above.
    const int red = ui.picture.count(kRed, {40, 20, 120, 60});
    // The rectangle has 7200 pixels, so half a fill should give about 3600, and 0.03 allows 216
    // pixels for slanted or blended edges.
    EXPECT_NEAR(static_cast<float>(red) / (r.width * r.height), c.amount, 0.03f) << c.name;
    // Maps a 0..1 point to the canvas: {0.25, 0.5} becomes (40 + 30, 20 + 30) = (70, 50).
    auto point = [&](Vec2 u) { return ui.at(r.x + u.x * r.width, r.y + u.y * r.height); };
    // A negative x marks a point that cannot exist: an empty fill has no filled side and a whole
    // one has no empty side.
    if (c.shown.x >= 0)
    {
        EXPECT_TRUE(near(point(c.shown), kRed, 8)) << c.name << ": the filled side";
    }
    if (c.hidden.x >= 0)
    {
        EXPECT_TRUE(near(point(c.hidden), Color::black(), 8)) << c.name << ": the empty side";
    }
    // Red in the whole picture less red in the rectangle leaves what spilled outside it.
    EXPECT_EQ(ui.picture.count(kRed) - red, 0) << c.name << ": nothing outside the rectangle";
}

// The last argument names each test after its case, so names must be unique and made of letters
// and digits. The points sit well clear of the cut: a quarter from the top fills y above 0.75, so
// 0.9 is in and 0.6 is out.
INSTANTIATE_TEST_SUITE_P(
    EveryMethod, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, 0.5f, true, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, 0.5f, true, {0.75f, 0.5f}, {0.25f, 0.5f}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, 0.5f, true, {0.5f, 0.25f}, {0.5f, 0.75f}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, 0.25f, true, {0.5f, 0.9f}, {0.5f, 0.6f}},
        // From the bottom, clockwise like a clock hand from six towards nine.
        FillCase{"Radial360Clockwise", FillMethod::Radial360, 0, 0.25f, true, {0.25f, 0.2f}, {0.75f, 0.2f}},
        FillCase{
            "Radial360Anticlockwise", FillMethod::Radial360, 0, 0.25f, false, {0.75f, 0.2f}, {0.25f, 0.2f}},
        FillCase{"Radial360FromTop", FillMethod::Radial360, 2, 0.5f, true, {0.75f, 0.5f}, {0.25f, 0.5f}},
        FillCase{"Radial180FromBottom", FillMethod::Radial180, 0, 0.5f, true, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{
            "Radial90FromBottomLeft", FillMethod::Radial90, 0, 0.5f, true, {0.15f, 0.85f}, {0.85f, 0.15f}},
        FillCase{"Radial360Whole", FillMethod::Radial360, 3, 1.0f, true, {0.1f, 0.1f}, {-1, -1}},
        FillCase{"Empty", FillMethod::Radial180, 1, 0.0f, true, {-1, -1}, {0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

// Adds up the triangles' areas in the unit square. An eighth of a turn from the middle of an edge
// reaches a corner and covers a triangle with both legs 0.5, which is 0.125 of the square.
TEST(ImageFillGeometry, RadialFansCoverTheSweptShareOfTheSquare)
{
    struct Case
    {
        FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // By the square's symmetry these sweeps cover exactly these shares.
    const Case cases[] = {
        {FillMethod::Radial360, 0, 0.125f, 0.125f}, {FillMethod::Radial360, 1, 0.75f, 0.75f},
        {FillMethod::Radial180, 2, 0.5f, 0.5f},     {FillMethod::Radial90, 3, 0.5f, 0.5f},
        {FillMethod::Radial90, 1, 1.0f, 1.0f},      {FillMethod::Radial360, 2, 1.0f, 1.0f}};
    // Shared by all the calls, so the area check would also fail if a call added to the previous
    // fan instead of replacing it.
    std::vector<Vec2> tris;
    for (const Case& c : cases)
        for (bool clockwise : {true, false})
        {
            radialFillTriangles(c.method, c.origin, c.amount, clockwise, tris);
            // Must stop the test here, as the loop below reads three points at a time.
            ASSERT_EQ(tris.size() % 3, 0u);
            float area = 0;
            for (size_t i = 0; i < tris.size(); i += 3)
            {
                const Vec2 a = tris[i + 1] - tris[i], b = tris[i + 2] - tris[i];
                // Half the cross product is the triangle's area; the absolute value makes the
                // winding irrelevant, since it may differ between the two directions.
                area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
            }
            EXPECT_NEAR(area, c.area, 1e-4f)
                << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount
                << (clockwise ? " clockwise" : " anticlockwise");
        }
}

TEST(ImageDrawing, AFilledSpriteIsCutNotSqueezed)
{
    UiPicture ui;
    // Left half green, right half blue: half a fill from the left shows only the green half, in place.
    auto halves = paintedTexture(20, 10, [](int x, int) { return x < 10 ? kGreen : kBlue; });
    // White leaves the sprite's own colours unchanged.
    Image& img = panelAt(ui.engine, "Bar", ui.root(), {0, 0, 200, 100}, Color::white());
    img.setSprite(spriteOf(halves));
    img.setType(ImageType::Filled);
    img.setFillMethod(FillMethod::Horizontal);
    img.setFillAmount(0.5f);
    ui.engine.runFrames(1);
    ui.draw();
    // Squeezing the whole sprite into the filled half would give only about 50 green columns.
    // Asking for more than 95 of 100 leaves room for blending where the two halves meet.
    EXPECT_GT(ui.picture.count(kGreen, {0, 0, 100, 100}), 95 * 100);
    EXPECT_EQ(ui.picture.count(kBlue), 0);
    EXPECT_EQ(ui.picture.count(Color::black(), {100, 0, 100, 100}, 8), 100 * 100);
}

TEST(ImageDrawing, SlicedKeepsItsBorderAtTheSpritesOwnSize)
{
    UiPicture ui;
    // A 30x30 picture: a 10-pixel red frame round a blue middle.
    auto framed = paintedTexture(
        30, 30, [](int x, int y) { return (x < 10 || x >= 20 || y < 10 || y >= 20) ? kRed : kBlue; });
    // Spans x 20 to 180 and y 20 to 80, so an unscaled border covers x 20 to 30 on the left and y
    // 70 to 80 at the top.
    Image& img = panelAt(ui.engine, "Panel", ui.root(), {20, 20, 160, 60}, Color::white());
    img.setSprite(spriteOf(framed));
    img.setType(ImageType::Sliced);
    img.setSliceBorder({10, 10, 10, 10});
    ui.engine.runFrames(1);
    ui.draw();
    EXPECT_TRUE(near(ui.at(25, 50), kRed, 8)) << "left border";
    EXPECT_TRUE(near(ui.at(100, 75), kRed, 8)) << "top border";
    // Stretched whole, the frame would be 53 pixels wide here; sliced it stays 10.
    EXPECT_TRUE(near(ui.at(40, 50), kBlue, 8)) << "just inside the border";
    EXPECT_TRUE(near(ui.at(100, 50), kBlue, 8)) << "middle";
}

TEST(ImageDrawing, RawImageShowsItsUvWindowRepeating)
{
    UiPicture ui;
    auto halves = paintedTexture(20, 10, [](int x, int) { return x < 10 ? kGreen : kBlue; });
    auto& raw =
        rectAt(ui.engine, "Scroll", ui.root(), {0, 0, 200, 100}).gameObject().addComponent<RawImage>();
    raw.setTexture(halves);
    raw.setUvRect({0.5f, 0, 1, 1}); // scrolled half a picture: blue first, then green again
    ui.engine.runFrames(1);
    ui.draw();
    // The window runs from u = 0.5 to 1.5. A quarter of the way across reads 0.75, the blue half;
    // three quarters across reads 1.25, which wraps to 0.25, the green half.
    EXPECT_TRUE(near(ui.at(50, 50), kBlue, 8));
    EXPECT_TRUE(near(ui.at(150, 50), kGreen, 8));
    EXPECT_GT(ui.picture.count(kBlue), 95 * 100);
    EXPECT_GT(ui.picture.count(kGreen), 95 * 100);
}

TEST(CanvasWalk, DrawsParentsThenChildrenThenLaterGraphicsOfOneObject)
{
    UiPicture ui;
    Image& parent = panelAt(ui.engine, "Parent", ui.root(), {0, 0, 100, 100}, kRed);
    // Placed relative to its parent, it covers x 50 to 150, so x = 75 lies in both and shows which
    // was drawn last.
    panelAt(ui.engine, "Child", parent.transform(), {50, 0, 100, 100}, kGreen); // half over its parent
    Image& two = panelAt(ui.engine, "Two", ui.root(), {150, 0, 50, 100}, kRed);
    two.gameObject().addComponent<RawImage>().setColor(kBlue); // second graphic: drawn over the first
    // This panel and the next cover the screen and come last, so either one would paint over
    // everything if it were drawn.
    Image& hidden = panelAt(ui.engine, "Hidden", ui.root(), {0, 0, 200, 100}, kYellow);
    hidden.gameObject().setActive(false);
    Image& off = panelAt(ui.engine, "Off", ui.root(), {0, 0, 200, 100}, kYellow);
    off.setEnabled(false);
    ui.engine.runFrames(1);
    ui.draw();
    EXPECT_TRUE(near(ui.at(25, 50), kRed, 8));
    EXPECT_TRUE(near(ui.at(75, 50), kGreen, 8)) << "the child over its parent";
    EXPECT_TRUE(near(ui.at(175, 50), kBlue, 8)) << "the object's second graphic over its first";
    EXPECT_EQ(ui.picture.count(kYellow), 0) << "inactive objects and disabled graphics draw nothing";
}

TEST(CanvasWalk, CanvasesDrawBySortingOrderNotByCreation)
{
    // Sets up its own engine, as UiPicture would bring in a third canvas.
    Engine engine{std::make_unique<HeadlessBackend>(kScreen)};
    // The canvas that must end on top is created first, so drawing by creation order would hide
    // its red panel under the green one.
    Canvas& top = pixelCanvas(engine, 5, "Top");
    Canvas& bottom = pixelCanvas(engine, 1, "Bottom");
    panelAt(engine, "TopPanel", top.transform(), {0, 0, 100, 100}, kRed);
    panelAt(engine, "BottomPanel", bottom.transform(), {0, 0, 200, 100}, kGreen);
    engine.runFrames(1);
    Offscreen picture{kScreen};
    picture.draw(engine);
    EXPECT_TRUE(near(picture.at(50, 50), kRed, 8));
    EXPECT_TRUE(near(picture.at(150, 50), kGreen, 8));
}

TEST(CanvasWalk, GroupsFadeTheirSubtreeAndMasksClipIt)
{
    UiPicture ui;
    auto& faded = rectAt(ui.engine, "Faded", ui.root(), {0, 0, 100, 100});
    faded.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    panelAt(ui.engine, "Half", faded, {0, 0, 50, 100}, Color::white());
    auto& fresh = rectAt(ui.engine, "Fresh", faded, {50, 0, 50, 100});
    auto& freshGroup = fresh.gameObject().addComponent<CanvasGroup>();
    // Without this the parent's 0.5 would carry down and the white panel below would come out
    // grey.
    freshGroup.setIgnoreParentGroups(true);
    panelAt(ui.engine, "Whole", fresh, {0, 0, 50, 100}, Color::white());

    auto& window = rectAt(ui.engine, "Window", ui.root(), {120, 30, 60, 40});
    window.gameObject().addComponent<RectMask2D>();
    panelAt(ui.engine, "Big", window, {-120, -30, 200, 100},
            kRed); // covers the screen, seen only in the window
    ui.engine.runFrames(1);
    ui.draw();

    EXPECT_TRUE(near(ui.at(25, 50), {0.5f, 0.5f, 0.5f}, 8)) << "half faded over black";
    EXPECT_TRUE(near(ui.at(75, 50), Color::white(), 8)) << "a group that ignores its parents";
    // Counted over the whole picture, so a single red pixel leaking past the 60 by 40 window fails
    // the test.
    EXPECT_EQ(ui.picture.count(kRed), 60 * 40) << "red only inside the mask";
    EXPECT_TRUE(near(ui.at(150, 50), kRed, 8));
}

TEST(CanvasWalk, AShadowGoesUnderItsGraphicAtItsOffset)
{
    UiPicture ui;
    // A white backing is needed because the bare picture is black, just like the shadow.
    panelAt(ui.engine, "Paper", ui.root(), {0, 0, 200, 100}, Color::white());
    Image& card = panelAt(ui.engine, "Card", ui.root(), {50, 40, 60, 40}, kRed);
    auto& shadow = card.gameObject().addComponent<Shadow>();
    shadow.setEffectColor(Color::black());
    // Canvas y points up, so -10 moves the shadow down: the card covers x 50 to 110 and y 40 to
    // 80, its shadow x 60 to 120 and y 30 to 70.
    shadow.setEffectDistance({10, -10});
    ui.engine.runFrames(1);
    ui.draw();
    EXPECT_TRUE(near(ui.at(80, 60), kRed, 8)) << "the card over its shadow";
    EXPECT_TRUE(near(ui.at(115, 35), Color::black(), 8)) << "below and right of the card";
    EXPECT_TRUE(near(ui.at(45, 60), Color::white(), 8)) << "nothing on the other side";
    // The card hides the 50 by 30 overlap, which leaves 2400 - 1500 = 900 black pixels in view.
    EXPECT_EQ(ui.picture.count(Color::black(), {}, 8), 60 * 40 - 50 * 30);
}

TEST(CanvasWalk, APressedButtonIsTintedWhileTheFingerIsDown)
{
    UiPicture ui;
    ui.engine.createObject("EventSystem").addComponent<EventSystem>();
    ui.canvas.gameObject().addComponent<GraphicRaycaster>();
    Image& face = panelAt(ui.engine, "Button", ui.root(), {50, 25, 100, 50}, Color::white());
    face.gameObject().addComponent<Button>();
    ui.engine.runFrames(1);
    ui.draw();
    EXPECT_TRUE(near(ui.at(100, 50), Color::white(), 4));

    // The touch needs a frame to reach the button through the event system and raycaster set up
    // above, so the tint is checked only after the next run.
    ui.engine.input().feedTouchDown(1, {100, 50});
    ui.engine.runFrames(1);
    ui.draw();
    // The face is white, so the tint shows as its own colour.
    EXPECT_TRUE(near(ui.at(100, 50), CanvasRenderer::kPressedTint, 4));

    ui.engine.input().feedTouchUp(1, {100, 50});
    ui.engine.runFrames(1);
    // Switched off after the last frame, so the draw must read the control's state at that moment
    // and not one kept from the frame.
    face.gameObject().getComponent<Button>()->setInteractable(false);
    ui.draw();
    const Color disabled = CanvasRenderer::kDisabledTint;
    // Blending over black leaves each channel multiplied by the tint's alpha.
    EXPECT_TRUE(
        near(ui.at(100, 50), {disabled.r * disabled.a, disabled.g * disabled.a, disabled.b * disabled.a}, 4))
        << "a disabled control, faded over black";
}

} // namespace
} // namespace pm
