// Hit tests: top-most order, canvas sorting, canvas groups, raycasters, inactive and
// non-target graphics, masks, and layouts brought up to date before testing.
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "ui_fixture.h"

namespace pm {
namespace {

using test::hitNames;
using test::makeImage;
using test::screenAt;
using test::UiScene;
using Names = std::vector<std::string>;

// A child lies above its parent and a later sibling above an earlier one. Around x = 540, A covers
// 440..640 and B 490..690, so 560 meets both and the badge too, while 450 meets A but not B. The
// point (100, 100) is outside the panel, which starts at (240, 660).
TEST(Raycast, ReportsEveryGraphicUnderThePointTopMostFirst)
{
    UiScene ui;
    GameObject& panel = makeImage(ui.engine, ui.root(), "Panel", {0, 0}, {600, 600});
    makeImage(ui.engine, panel.transform(), "A", {0, 0}, {200, 200});
    GameObject& b = makeImage(ui.engine, panel.transform(), "B", {50, 0}, {200, 200});
    makeImage(ui.engine, b.transform(), "BadgeOnB", {-30, 0}, {40, 40}); // 540..580
    makeImage(ui.engine, panel.transform(), "Elsewhere", {250, 250}, {50, 50});

    EXPECT_EQ(hitNames(*ui.events, screenAt(560, 960)), (Names{"BadgeOnB", "B", "A", "Panel"}));
    EXPECT_EQ(hitNames(*ui.events, screenAt(450, 960)), (Names{"A", "Panel"}));
    EXPECT_EQ(hitNames(*ui.events, screenAt(100, 100)), Names{});

    // Moving A last puts it on top.
    panel.child(0).transform().setAsLastSibling();
    // Sibling order moves whole subtrees: A now lies above the badge as well, although the badge
    // is nested one level deeper.
    EXPECT_EQ(hitNames(*ui.events, screenAt(560, 960)), (Names{"A", "BadgeOnB", "B", "Panel"}));
}

TEST(Raycast, HigherSortingOrderWinsThenLaterCanvas)
{
    UiScene ui;
    makeImage(ui.engine, ui.root(), "Base", {0, 0}, {300, 300});
    Canvas& popup = test::makeCanvas(ui.engine, "Popup", 5);
    makeImage(ui.engine, popup.transform(), "PopupPanel", {0, 0}, {300, 300});
    Canvas& hud = test::makeCanvas(ui.engine, "Hud", 0);
    makeImage(ui.engine, hud.transform(), "HudBar", {0, 0}, {300, 300});
    // Created before both, yet highest.
    ui.canvas->setSortingOrder(0);
    // Being first among its siblings would put Popup at the bottom if the sorting orders were
    // equal, so its place on top comes from its 5. Hud and Base both have 0, and there the later
    // canvas wins.
    popup.transform().setAsFirstSibling();

    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), (Names{"PopupPanel", "HudBar", "Base"}));
    // With 9 the base canvas rises above the popup's 5, and the other two keep their order.
    ui.canvas->setSortingOrder(9);
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), (Names{"Base", "PopupPanel", "HudBar"}));
}

TEST(Raycast, NestedCanvasSortsOnlyWithOverrideSorting)
{
    UiScene ui;
    GameObject& inner = test::makeRect(ui.engine, ui.root(), "Inner", {0, 0}, {300, 300});
    Canvas& nested = inner.addComponent<Canvas>();
    // The nested canvas gets its own raycaster; the one on the root canvas does not report its
    // graphics, as the end of the test shows.
    inner.addComponent<GraphicRaycaster>();
    makeImage(ui.engine, inner.transform(), "InnerImage", {0, 0}, {100, 100});
    makeImage(ui.engine, ui.root(), "Cover", {0, 0}, {100, 100});

    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), (Names{"Cover", "InnerImage"}));
    // The order is stored but has no effect while the nested canvas does not override sorting, so
    // it stays in hierarchy order beneath Cover, its later sibling.
    nested.setSortingOrder(3);
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), (Names{"Cover", "InnerImage"}));
    nested.setOverrideSorting(true);
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), (Names{"InnerImage", "Cover"}));

    // The nested canvas's own raycaster decides for its graphics.
    inner.getComponent<GraphicRaycaster>()->setEnabled(false);
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), Names{"Cover"});
}

TEST(Raycast, CanvasGroupsHideSubtreesFromHits)
{
    // Root group > Middle group > Leaf, and a Sibling of Middle; Rescued sits under Middle
    // inside a group that ignores its parents.
    UiScene ui;
    GameObject& outer = test::makeRect(ui.engine, ui.root(), "Outer", {0, 0}, {800, 800});
    // This group keeps its defaults, under which graphics below it can be hit, so it hides nothing
    // and the results depend on the two inner groups.
    outer.addComponent<CanvasGroup>();
    GameObject& middle = test::makeRect(ui.engine, outer.transform(), "Middle", {0, 0}, {800, 800});
    auto& middleGroup = middle.addComponent<CanvasGroup>();
    makeImage(ui.engine, middle.transform(), "Leaf", {-200, 0}, {100, 100});
    GameObject& island = test::makeRect(ui.engine, middle.transform(), "Island", {200, 0}, {100, 100});
    auto& islandGroup = island.addComponent<CanvasGroup>();
    makeImage(ui.engine, island.transform(), "Rescued", {0, 0}, {100, 100});
    makeImage(ui.engine, outer.transform(), "Sibling", {0, 300}, {100, 100});

    // Blocking raycasts means taking hits, so turning it off makes the graphics below Middle
    // invisible to hit tests. Leaf at x = 340 and Rescued at x = 740 are lost; Sibling, at y =
    // 1260, hangs off Outer and is not affected.
    middleGroup.setBlocksRaycasts(false);
    EXPECT_EQ(hitNames(*ui.events, screenAt(340, 960)), Names{});
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 1260)), Names{"Sibling"});
    EXPECT_EQ(hitNames(*ui.events, screenAt(740, 960)), Names{}) << "inherits the middle group";

    // From here Island's own group decides for Rescued, and the setting on Middle no longer
    // reaches it.
    islandGroup.setIgnoreParentGroups(true);
    EXPECT_EQ(hitNames(*ui.events, screenAt(740, 960)), Names{"Rescued"});

    // A disabled group has no say.
    middleGroup.setEnabled(false);
    EXPECT_EQ(hitNames(*ui.events, screenAt(340, 960)), Names{"Leaf"});
    // Interactable off does not hide graphics from hits.
    middleGroup.setEnabled(true);
    // Blocking is turned back on first, so that interactable is the one setting left that could
    // hide Leaf.
    middleGroup.setBlocksRaycasts(true);
    middleGroup.setInteractable(false);
    EXPECT_EQ(hitNames(*ui.events, screenAt(340, 960)), Names{"Leaf"});
}

TEST(Raycast, DisabledRaycasterHidesItsCanvas)
{
    UiScene ui;
    makeImage(ui.engine, ui.root(), "Image", {0, 0}, {100, 100});
    auto* raycaster = ui.canvas->gameObject().getComponent<GraphicRaycaster>();
    // The image stays active and enabled, so the empty result comes from the raycaster alone. The
    // pointer query must agree with the hit list both when it is off and when it is back on.
    raycaster->setEnabled(false);
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), Names{});
    EXPECT_FALSE(ui.events->isPointerOverUIObject(screenAt(540, 960)));
    raycaster->setEnabled(true);
    EXPECT_TRUE(ui.events->isPointerOverUIObject(screenAt(540, 960)));
}

TEST(Raycast, SkipsInactiveDisabledAndNonTargetGraphics)
{
    UiScene ui;
    GameObject& panel = test::makeRect(ui.engine, ui.root(), "Panel", {0, 0}, {400, 400});
    GameObject& hidden = makeImage(ui.engine, panel.transform(), "Hidden", {0, 0}, {100, 100});
    GameObject& disabled = makeImage(ui.engine, panel.transform(), "Disabled", {0, 0}, {100, 100});
    GameObject& decor = makeImage(ui.engine, panel.transform(), "Decor", {0, 0}, {100, 100});
    // All four images cover the same point. Since covered graphics are reported too, a result of
    // just Shown proves the others were skipped and not merely hidden beneath it.
    makeImage(ui.engine, panel.transform(), "Shown", {0, 0}, {100, 100});
    hidden.setActive(false);
    disabled.getComponent<Image>()->setEnabled(false);
    decor.getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), Names{"Shown"});

    panel.setActive(false);
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), Names{});
    // The canvas is disabled before the panel comes back, so the last check fails if Shown is hit
    // through a disabled canvas.
    ui.canvas->setEnabled(false);
    panel.setActive(true);
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), Names{}) << "a disabled canvas draws nothing";
}

TEST(Raycast, MaskClipsHitsToItsRectangle)
{
    UiScene ui;
    GameObject& viewport = test::makeRect(ui.engine, ui.root(), "Viewport", {0, 0}, {200, 200});
    viewport.addComponent<RectMask2D>();
    makeImage(ui.engine, viewport.transform(), "Row", {0, 150}, {200, 200}); // half out the top
    // The row spans 1010..1210 in y and the viewport ends at 1060. Height 1050 lies in both, while
    // 1150 lies in the row but outside the mask. The viewport has no graphic of its own, so it
    // does not appear in the list.
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 1050)), Names{"Row"});
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 1150)), Names{});
}

TEST(Raycast, ZeroScaleHidesTheSubtree)
{
    UiScene ui;
    GameObject& popup = makeImage(ui.engine, ui.root(), "Popup", {0, 0}, {400, 400});
    makeImage(ui.engine, popup.transform(), "Ok", {0, 0}, {100, 100});
    // At zero scale both images shrink to the single point (540, 960), which is exactly the point
    // tested below, so they must be ruled out even there.
    popup.transform().setLocalScale({0, 0, 1}); // a popup before its opening tween
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), Names{});
}

TEST(Raycast, LaysOutDirtyLayoutsBeforeTesting)
{
    UiScene ui;
    GameObject& grid = test::makeRect(ui.engine, ui.root(), "Grid", {0, 0}, {300, 300});
    auto& layout = grid.addComponent<GridLayoutGroup>();
    layout.setCellSize({100, 100});
    layout.setConstraint(GridConstraint::FixedColumnCount);
    layout.setConstraintCount(3);
    // This frame lets the empty grid settle, so the layout the hit test needs is caused by the
    // children added after it.
    ui.engine.runFrames(1);
    for (int i = 0; i < 5; ++i)
        makeImage(ui.engine, grid.transform(), "Cell" + std::to_string(i), {0, 0}, {10, 10});
    // No frame ran: the grid lays out for the hit test. Cell 4 is row 1, column 1: the centre.
    EXPECT_EQ(hitNames(*ui.events, screenAt(540, 960)), Names{"Cell4"});
    // The grid spans 390..690 by 810..1110, so cell 0 covers 390..490 by 1010..1110 and this is
    // its centre. Before the layout the cells lay stacked in the middle: the first check would
    // have found five names and this one none.
    EXPECT_EQ(hitNames(*ui.events, screenAt(440, 1060)), Names{"Cell0"});
}

TEST(Raycast, ResultsCarryTheirCanvasAndDepth)
{
    UiScene ui;
    ui.canvas->setSortingOrder(2);
    GameObject& back = makeImage(ui.engine, ui.root(), "Back", {0, 0}, {100, 100});
    GameObject& front = makeImage(ui.engine, ui.root(), "Front", {0, 0}, {100, 100});
    std::vector<RaycastResult> hits;
    ui.events->raycastAll(screenAt(540, 960), hits);
    // Stops the test here if the count is wrong, since the lines below index both hits.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &front);
    EXPECT_EQ(hits[0].graphic, front.getComponent<Image>());
    EXPECT_EQ(hits[0].canvas, ui.canvas);
    EXPECT_EQ(hits[0].sortingOrder, 2);
    // The test fixes the order of the depths, larger on top, and not their values.
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(hits[1].gameObject, &back);
    EXPECT_EQ(hits[0].screenPosition, screenAt(540, 960));
}

TEST(Raycast, HitTestsHonourTheCanvasScale)
{
    // A 540x960 screen gives a scale of 0.5, and the points below are raw screen pixels with y
    // downwards. Pixel (50, 50) is canvas (100, 1820), the middle of the image; pixel (110, 50) is
    // x = 220, past its right edge at 200.
    UiScene ui({540, 960});
    makeImage(ui.engine, ui.root(), "Corner", {-440, 860}, {200, 200}); // canvas 0..200 by 1720..1920
    EXPECT_EQ(hitNames(*ui.events, {50, 50}), Names{"Corner"});
    EXPECT_EQ(hitNames(*ui.events, {110, 50}), Names{});
}

TEST(EventSystem, CurrentIsTheFirstEnabledOne)
{
    UiScene ui;
    EXPECT_EQ(EventSystem::current(), ui.events);
    // The capture must exist before the second event system is added, because the warning is
    // logged at that moment.
    LogCapture log;
    auto& second = ui.engine.createObject("Second").addComponent<EventSystem>();
    EXPECT_EQ(log.count(LogLevel::Warning, "More than one EventSystem"), 1);
    EXPECT_EQ(EventSystem::current(), ui.events);
    // Deactivating the object is enough to hand over: the first system still exists but no longer
    // counts as enabled.
    ui.events->gameObject().setActive(false);
    EXPECT_EQ(EventSystem::current(), &second);
}

} // namespace
} // namespace pm
