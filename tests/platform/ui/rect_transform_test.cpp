// Rect transforms: anchors, pivots and offsets, canvas-space rectangles through scale and
// rotation, anchors following a resize, and the canvas scaler at several screen sizes.
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "ui_fixture.h"

namespace pm {
namespace {

using test::UiScene;

// Compares the lower-left corner and the size within a small tolerance, as the values come out of
// float arithmetic. The label tells apart the several checks made in one test.
void expectRect(const Rect& actual, const Rect& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

void expectVec(Vec2 actual, Vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One anchor setup and all that must follow from it. offsetMin runs from the lower-left anchor to
// the rectangle's lower-left corner, offsetMax from the upper-right anchor to the upper-right
// corner, and sizeDelta is their difference: offsets (10, 20) and (-10, -20) give (-20, -40).
struct AnchorCase
{
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect localRect;  // relative to the pivot
    Rect canvasRect; // parent is 400x200 centred on the 1080x1920 canvas: (340, 860)..(740, 1060)
    Vec2 offsetMin, offsetMax;
};

// In TopLeftCorner the anchor point is the parent's corner (340, 1060). The anchored position
// moves the pivot to (350, 1040), and as the pivot is the top-left corner, a size of 100x50 spans
// (350, 990)..(450, 1040). In StretchedWithInsets the anchors span the whole parent, so sizeDelta
// is added to 400x200 and gives 380x160.
const AnchorCase kAnchorCases[] = {
    {"Centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50},
     {490, 935, 100, 50},
     {-50, -25},
     {50, 25}},
    {"TopLeftCorner",
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -20},
     {100, 50},
     {0, -50, 100, 50},
     {350, 990, 100, 50},
     {10, -70},
     {110, -20}},
    {"StretchedWithInsets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {-190, -80, 380, 160},
     {350, 880, 380, 160},
     {10, 20},
     {-10, -20}},
    {"BottomStrip",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 5},
     {0, 30},
     {-200, 0, 400, 30},
     {340, 865, 400, 30},
     {0, 5},
     {0, 35}},
    {"BottomRightCorner",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {50, 50},
     {-50, 0, 50, 50},
     {680, 870, 50, 50},
     {-60, 10},
     {-10, 60}},
};

class RectAnchors : public ::testing::TestWithParam<AnchorCase>
{};

TEST_P(RectAnchors, GiveLocalAndCanvasRectangles)
{
    const AnchorCase& c = GetParam();
    UiScene ui;
    GameObject& panel = test::makeRect(ui.engine, ui.root(), "Panel", {0, 0}, {400, 200});
    GameObject& item = ui.engine.createObject("Item", &panel.transform());
    auto& rt = item.addComponent<RectTransform>();
    rt.setAnchors(c.anchorMin, c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setSizeDelta(c.sizeDelta);
    rt.setAnchoredPosition(c.anchoredPosition);

    expectRect(rt.rect(), c.localRect, "rect");
    // The canvas rectangle is the local one shifted by the pivot's place on the canvas. In the
    // Centred case the pivot is at (540, 960), so (-50, -25) becomes (490, 935).
    expectRect(rt.canvasRect(), c.canvasRect, "canvasRect");
    expectVec(rt.offsetMin(), c.offsetMin, "offsetMin");
    expectVec(rt.offsetMax(), c.offsetMax, "offsetMax");
    // Reads back what was set, so a conversion to a local position and back must not lose the
    // anchored value.
    expectVec(rt.anchoredPosition(), c.anchoredPosition, "anchoredPosition");
}

// Names each instance after its case; the names must stay unique for GoogleTest to accept them.
INSTANTIATE_TEST_SUITE_P(Ui, RectAnchors, ::testing::ValuesIn(kAnchorCases),
                         [](const ::testing::TestParamInfo<AnchorCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(RectTransform, OffsetsSetTheCornersAndKeepTheOtherOne)
{
    UiScene ui;
    GameObject& panel = test::makeRect(ui.engine, ui.root(), "Panel", {0, 0}, {400, 200});
    auto& rt = ui.engine.createObject("Fill", &panel.transform()).addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {1, 1});
    // With a pivot away from the centre, changing one offset has to alter both the size and the
    // anchored position; a setter that changed just one of them would also move the opposite
    // corner.
    rt.setPivot({0.25f, 0.75f});
    rt.setOffsetMin({10, 20});
    rt.setOffsetMax({-30, -40});
    // The parent spans (340, 860)..(740, 1060). The lower-left corner is 10 and 20 inside it at
    // (350, 880) and the upper-right one 30 and 40 inside at (710, 1020), which leaves 360x140.
    expectRect(rt.canvasRect(), {350, 880, 360, 140}, "both corners");
    rt.setOffsetMin({0, 0});
    // The lower-left corner drops to the parent's own, while the upper-right one stays at (710,
    // 1020), so the size grows to 370x160.
    expectRect(rt.canvasRect(), {340, 860, 370, 160}, "upper-right kept");
    expectVec(rt.offsetMax(), {-30, -40}, "offsetMax unchanged");
}

TEST(RectTransform, InsetFromAParentEdgePinsThatEdge)
{
    UiScene ui;
    GameObject& panel = test::makeRect(ui.engine, ui.root(), "Panel", {0, 0}, {400, 200});
    struct EdgeCase
    {
        RectEdge edge;
        Rect expected; // the parent spans (340, 860)..(740, 1060); the other axis stays 50 centred
    };
    // The inset counts inwards from the named edge. On the right the far side is at 740 - 10 =
    // 730, so with a size of 100 the rectangle starts at 630; at the top it starts at 1060 - 10 -
    // 100 = 950.
    const EdgeCase cases[] = {
        {RectEdge::Left, {350, 935, 100, 50}},
        {RectEdge::Right, {630, 935, 100, 50}},
        {RectEdge::Top, {515, 950, 50, 100}},
        {RectEdge::Bottom, {515, 870, 50, 100}},
    };
    for (const EdgeCase& c : cases)
    {
        // A fresh object for each edge, so nothing set for the previous edge carries over.
        auto& rt = ui.engine.createObject("Pinned", &panel.transform()).addComponent<RectTransform>();
        rt.setSizeDelta({50, 50});
        rt.setPivot({0.3f, 0.6f});
        // Makes up for the off-centre pivot: (-10, 5) puts it at (530, 965), and the rectangle,
        // reaching 15 to the left and 30 below it, starts at (515, 935), centred in the parent.
        rt.setAnchoredPosition({0.3f * 50 - 25, 0.6f * 50 - 25}); // centred
        // The pivot is still off-centre here, so the result is right only if the inset is measured
        // to the rectangle's edge and not to its pivot.
        rt.setInsetAndSizeFromParentEdge(c.edge, 10, 100);
        expectRect(rt.canvasRect(), c.expected, "edge");
    }
}

TEST(RectTransform, ChildrenFollowTheirAnchorsWhenTheParentResizes)
{
    UiScene ui;
    GameObject& panel = test::makeRect(ui.engine, ui.root(), "Panel", {0, 0}, {400, 200});
    auto& corner = ui.engine.createObject("Close", &panel.transform()).addComponent<RectTransform>();
    corner.setAnchors({1, 1}, {1, 1});
    corner.setPivot({1, 1});
    corner.setSizeDelta({50, 50});
    corner.setAnchoredPosition({-10, -10});
    auto& fill = ui.engine.createObject("Fill", &panel.transform()).addComponent<RectTransform>();
    fill.setAnchors({0, 0}, {1, 1});
    fill.setSizeDelta({-20, -20});
    // Dot is a child of Fill, not of the panel, so the resize has to pass through a stretched
    // rectangle to reach it.
    auto& dot = ui.engine.createObject("Dot", &fill.gameObject().transform()).addComponent<RectTransform>();
    dot.setAnchors({0, 0}, {0, 0});
    dot.setPivot({0, 0});
    dot.setSizeDelta({10, 10});
    dot.setAnchoredPosition({5, 5});

    auto& panelRt = static_cast<RectTransform&>(panel.transform());
    // Just the panel is changed and no frame is run, so the children must give their new places as
    // soon as they are asked. About its centre the panel now spans (240, 810)..(840, 1110).
    panelRt.setSizeDelta({600, 300});

    expectRect(panelRt.canvasRect(), {240, 810, 600, 300}, "panel");
    // The close button's pivot is its top-right corner, kept 10 inside (840, 1110) at (830, 1100);
    // taking off 50x50 gives (780, 1050).
    expectRect(corner.canvasRect(), {780, 1050, 50, 50}, "corner keeps its inset from the top-right");
    expectVec(corner.anchoredPosition(), {-10, -10}, "corner anchoredPosition");
    expectRect(fill.canvasRect(), {250, 820, 580, 280}, "stretched child");
    // Fill's lower-left corner moved to (250, 820), and the dot stays 5 in from it on both axes.
    expectRect(dot.canvasRect(), {255, 825, 10, 10}, "grandchild keeps its inset from the lower-left");
}

TEST(RectTransform, CanvasRectFollowsScaleAndRotation)
{
    UiScene ui;
    GameObject& panel = test::makeRect(ui.engine, ui.root(), "Panel", {100, 0}, {400, 200});
    panel.transform().setLocalScale({2, 0.5f, 1});
    GameObject& child = test::makeRect(ui.engine, panel.transform(), "Child", {50, 0}, {100, 40});
    auto& rt = static_cast<RectTransform&>(child.transform());
    // Pivot at 540 + 100 + 50*2 = 740, 960; size 200 x 20.
    expectRect(rt.canvasRect(), {640, 950, 200, 20}, "scaled parent");

    // With the scale back at one the child's pivot is at 540 + 100 + 50 = 690, so the turn is
    // checked without any scaling mixed in.
    panel.transform().setLocalScale({1, 1, 1});
    child.transform().setLocalEulerAngles({0, 0, 90});
    // Turned a quarter: 40 wide, 100 tall about the pivot at 690, 960.
    expectRect(rt.canvasRect(), {670, 910, 40, 100}, "rotated");
    // This point is 40 above the pivot, inside the turned rectangle that reaches 50 up. The next
    // one is 40 to the right: inside the rectangle as it was before the turn, outside it now that
    // the half width is 20.
    EXPECT_TRUE(rt.containsScreenPoint(test::screenAt(690, 1000)));
    EXPECT_FALSE(rt.containsScreenPoint(test::screenAt(730, 960)));
    const std::optional<Vec2> local = rt.screenToLocalPoint(test::screenAt(690, 1000));
    // The conversion returns an optional, so the test must stop here before dereferencing an empty
    // one.
    ASSERT_TRUE(local.has_value());
    // On the canvas the point is (0, 40) from the pivot; undoing the quarter turn maps it onto the
    // child's own x axis as (40, 0).
    expectVec(*local, {40, 0}, "screen to local through the rotation");
}

TEST(RectTransform, ReplacesAPlainTransformKeepingItsValues)
{
    Engine engine;
    GameObject& o = engine.createObject("Badge");
    // The values are set while the object still has its plain transform, so finding them later
    // proves they were carried over.
    o.transform().setLocalPosition({3, 4, 5});
    o.transform().setLocalScale({2, 2, 2});
    o.addComponent<Image>().rectTransform(); // a graphic asks for its rectangle
    // The transform is fetched afresh after the replacement, and the cast confirms that it now is
    // a RectTransform.
    auto* rt = dynamic_cast<RectTransform*>(&o.transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->localPosition(), Vec3(3, 4, 5));
    EXPECT_EQ(rt->localScale(), Vec3(2, 2, 2));
}

TEST(RectTransform, InstantiateCopiesTheRectangle)
{
    UiScene ui;
    GameObject& original = test::makeImage(ui.engine, ui.root(), "Card", {0, 0}, {120, 80});
    auto& rt = static_cast<RectTransform&>(original.transform());
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setAnchoredPosition({30, -40});

    // The copy goes under the same parent as the original, so equal anchors and offsets must give
    // an equal canvas rectangle.
    GameObject& copy = ui.engine.instantiate(original, &ui.root());
    auto* crt = dynamic_cast<RectTransform*>(&copy.transform());
    ASSERT_NE(crt, nullptr);
    EXPECT_EQ(crt->anchorMin(), Vec2(0, 1));
    EXPECT_EQ(crt->pivot(), Vec2(0, 1));
    expectVec(crt->anchoredPosition(), {30, -40}, "anchoredPosition");
    expectRect(crt->canvasRect(), rt.canvasRect(), "same place");
    // The image must come along with the rectangle.
    EXPECT_NE(copy.getComponent<Image>(), nullptr);
}

// [SECTION] canvas scaling

struct ScaleCase
{
    const char* name;
    Vec2 screen;
    // Picks the axis the scale follows: 0 is the width, 1 the height, and values in between blend
    // the two.
    float match;
    // Screen pixels for one canvas unit; the canvas size below is the screen size divided by it.
    float scale;
    Vec2 canvasSize;
};

// The ratios are taken against 1080x1920. TallPhoneMatchHeight scales by 2340 / 1920 = 1.21875, so
// the canvas is 1080 / 1.21875 = 886.15 wide. LandscapeBlend has ratios 1.7778 and 0.5625, and
// halfway between them gives 1, their geometric mean; a plain average would give about 1.17.
const ScaleCase kScaleCases[] = {
    {"HalfPhone", {540, 960}, 0, 0.5f, {1080, 1920}},
    {"ReferencePhone", {1080, 1920}, 0, 1, {1080, 1920}},
    {"TallPhoneMatchWidth", {1080, 2340}, 0, 1, {1080, 2340}},
    {"TallPhoneMatchHeight", {1080, 2340}, 1, 2340.0f / 1920.0f, {886.1539f, 1920}},
    {"LandscapeMatchWidth", {1920, 1080}, 0, 1920.0f / 1080.0f, {1080, 607.5f}},
    {"LandscapeMatchHeight", {1920, 1080}, 1, 0.5625f, {3413.3333f, 1920}},
    {"LandscapeBlend", {1920, 1080}, 0.5f, 1, {1920, 1080}},
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase>
{};

TEST_P(CanvasScaling, MapsTheReferenceResolutionToTheScreen)
{
    const ScaleCase& c = GetParam();
    UiScene ui(c.screen);
    // The match is changed after the scene exists, and the scale and the root rectangle are read
    // without running a frame, so both must already reflect it.
    ui.canvas->setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
    const Rect r = static_cast<RectTransform&>(ui.root()).rect();
    EXPECT_NEAR(r.width, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(r.height, c.canvasSize.y, 1e-2f);

    // A top-centre banner stays 100 canvas units below the top edge on every screen.
    auto& banner = ui.engine.createObject("Banner", &ui.root()).addComponent<RectTransform>();
    banner.setAnchors({0.5f, 1}, {0.5f, 1});
    banner.setAnchoredPosition({0, -100});
    // The banner's local origin is its pivot, taken first to canvas units and then to pixels.
    const Vec2 pivotOnScreen = ui.canvas->canvasToScreenPoint(banner.localToCanvasPoint({0, 0}));
    EXPECT_NEAR(pivotOnScreen.x, c.screen.x * 0.5f, 1e-2f);
    // Screen y counts down from the top, so the distance is the 100 units times the scale: about
    // 121.9 pixels for TallPhoneMatchHeight.
    EXPECT_NEAR(pivotOnScreen.y, 100 * c.scale, 1e-2f);
    // World space below a root canvas is screen pixels, origin lower-left.
    EXPECT_NEAR(banner.position().y, c.screen.y - 100 * c.scale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Ui, CanvasScaling, ::testing::ValuesIn(kScaleCases),
                         [](const ::testing::TestParamInfo<ScaleCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(Canvas, ConvertsScreenPointsBothWays)
{
    UiScene ui({540, 960});
    // The scale is 0.5 and y is flipped: screen (0, 0) is the top of the canvas at 1920 units, and
    // pixels double into units. The other way, canvas (100, 200) gives 50 and (1920 - 200) x 0.5 =
    // 860.
    expectVec(ui.canvas->screenToCanvasPoint({0, 0}), {0, 1920}, "top-left");
    expectVec(ui.canvas->screenToCanvasPoint({270, 480}), {540, 960}, "centre");
    expectVec(ui.canvas->screenToCanvasPoint({540, 960}), {1080, 0}, "bottom-right");
    expectVec(ui.canvas->canvasToScreenPoint({100, 200}), {50, 860}, "back");
}

TEST(Canvas, FollowsAScreenResizeOnTheNextFrame)
{
    UiScene ui;
    auto& corner = ui.engine.createObject("Coins", &ui.root()).addComponent<RectTransform>();
    corner.setAnchors({1, 1}, {1, 1});
    corner.setPivot({1, 1});
    corner.setSizeDelta({200, 80});
    corner.setAnchoredPosition({-20, -20});

    static_cast<HeadlessBackend&>(ui.engine.backend()).setScreenSize({1080, 2340});
    // The canvas picks up the new screen size in this frame and becomes 1080x2340. The corner then
    // has its right edge at 1060 and its top at 2320, so a size of 200x80 starts at (860, 2240).
    ui.engine.runFrames(1);
    expectRect(corner.canvasRect(), {860, 2240, 200, 80}, "still 20 in from the top-right corner");
}

TEST(Canvas, ChildrenPlacedWhileTheSceneIsBuiltLandWhereAnchored)
{
    // While a scene is built nothing wakes, so the canvas has not sized itself yet when
    // its children are placed; they keep their anchored positions when it does.
    Engine engine(std::make_unique<HeadlessBackend>(Vec2{540, 960}));
    // Filled in by the builder through the captured reference and used after buildScene, so the
    // builder must have run by the time that call returns.
    RectTransform* coins = nullptr;
    engine.buildScene("Menu", [&](Engine& e, Scene&) {
        GameObject& canvasObject = e.createObject("Canvas");
        canvasObject.addComponent<RectTransform>();
        canvasObject.addComponent<Canvas>();
        coins = &e.createObject("Coins", &canvasObject.transform()).addComponent<RectTransform>();
        coins->setAnchors({1, 1}, {1, 1});
        coins->setPivot({1, 1});
        coins->setSizeDelta({200, 80});
        coins->setAnchoredPosition({-20, -20});
    });
    // No frame has run: the canvas must have its size once the scene is built. The 540x960 screen
    // gives 1080x1920 units, so the right edge is at 1060 and the top at 1900.
    expectRect(coins->canvasRect(), {860, 1820, 200, 80}, "top-right of the 1080x1920 canvas");
}

} // namespace
} // namespace pm
