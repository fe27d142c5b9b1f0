// Layout groups: grid cells for a fixed column count, a centred row of dots, columns with
// preferred sizes, size fitters, and laying out again only when something changed.
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/linear_layout_group.h"
#include "ui_fixture.h"

namespace pm {
namespace {

using test::makeImage;
using test::makeRect;
using test::UiScene;

// The cast is unchecked, so the object must already carry a RectTransform, as those from makeRect
// and makeImage do; with a plain Transform it would be undefined behaviour.
RectTransform& rectOf(GameObject& o)
{
    return static_cast<RectTransform&>(o.transform());
}

// A child's top-left corner relative to its parent's top-left, y downwards, as designers measure.
Vec2 insetOf(GameObject& child)
{
    // Canvas rectangles have y growing upwards, so the top inset is the parent's yMax minus the
    // child's. A 500x600 grid centred on the 1080x1920 canvas has its top-left corner at (290,
    // 1260); a cell whose corner is at (420, 1130) gives 420 - 290 = 130 and 1260 - 1130 = 130.
    // The child must have a parent, since the pointer is dereferenced.
    const Rect c = rectOf(child).canvasRect();
    const Rect p = rectOf(*child.parent()).canvasRect();
    return {c.xMin() - p.xMin(), p.yMax() - c.yMax()};
}

// A 500x600 grid of 100x80 cells on which the grid tests build. With the spacing added, cells
// repeat each 110 across and 100 down, so columns start at 20, 130 and 240 and rows at 30, 130 and
// 230. No frame runs in the constructor, so a test can still change the settings before the first
// layout.
struct GridScene : UiScene
{
    explicit GridScene(int children)
    {
        grid = &makeRect(engine, root(), "Grid", {0, 0}, {500, 600});
        layout = &grid->addComponent<GridLayoutGroup>();
        layout->setCellSize({100, 80});
        layout->setSpacing({10, 20});
        // The first value is the left padding and the third the top one: these are the 20 and 30
        // at which the first cell is expected.
        layout->setPadding({20, 0, 30, 0});
        layout->setConstraint(GridConstraint::FixedColumnCount);
        layout->setConstraintCount(3);
        // The children start as 5x5 images on one spot, so any cell position or size a test sees
        // must have come from the layout.
        for (int i = 0; i < children; ++i)
            makeImage(engine, grid->transform(), "Cell" + std::to_string(i), {0, 0}, {5, 5});
    }
    GameObject& cell(int i) { return grid->child(static_cast<size_t>(i)); }

    GameObject* grid = nullptr;
    GridLayoutGroup* layout = nullptr;
};

TEST(GridLayout, FixedColumnCountFillsRowsFromTheTopLeft)
{
    GridScene s(7);
    s.engine.runFrames(1);
    // Seven children make rows of 3, 3 and 1. Cell 6 has column 6 % 3 = 0 and row 6 / 3 = 2, so it
    // is expected at 20 + 0 and 30 + 200.
    for (int i = 0; i < 7; ++i)
    {
        const int column = i % 3, row = i / 3;
        const Vec2 inset = insetOf(s.cell(i));
        EXPECT_NEAR(inset.x, 20.0f + 110.0f * static_cast<float>(column), 1e-3f) << "cell " << i;
        EXPECT_NEAR(inset.y, 30.0f + 100.0f * static_cast<float>(row), 1e-3f) << "cell " << i;
        EXPECT_EQ(rectOf(s.cell(i)).rect().size(), Vec2(100, 80)) << "cells are sized to the grid";
    }
}

// One start corner and fill direction, with the place where the fifth child must land. That child
// tells the cases apart because it sits in the second line of a 3x2 block, whether lines are rows
// or columns.
struct CornerCase
{
    const char* name;
    GridCorner corner;
    GridAxis axis;
    Vec2 cell4; // inset of the fifth child
};

class GridCorners : public ::testing::TestWithParam<CornerCase>
{};

TEST_P(GridCorners, StartWhereTheyAreTold)
{
    GridScene s(6); // 3 columns x 2 rows
    s.layout->setStartCorner(GetParam().corner);
    s.layout->setStartAxis(GetParam().axis);
    // Filling by rows is paired with a fixed column count and filling by columns with a fixed row
    // count. Either way six children form the same 3x2 block, so one set of column and row
    // positions serves all the cases.
    s.layout->setConstraint(GetParam().axis == GridAxis::Horizontal ? GridConstraint::FixedColumnCount
                                                                    : GridConstraint::FixedRowCount);
    s.layout->setConstraintCount(GetParam().axis == GridAxis::Horizontal ? 3 : 2);
    s.engine.runFrames(1);
    // Index 4 is counted from the start corner. Filling columns of two from the lower right, it is
    // in the third column from the right and the bottom row, hence (20, 130); from the upper left
    // it is in the third column and the top row, hence (240, 30).
    const Vec2 inset = insetOf(s.cell(4));
    EXPECT_NEAR(inset.x, GetParam().cell4.x, 1e-3f);
    EXPECT_NEAR(inset.y, GetParam().cell4.y, 1e-3f);
}

// Columns at 20, 130, 240; rows at 30, 130.
const CornerCase kCornerCases[] = {
    {"UpperLeftRows", GridCorner::UpperLeft, GridAxis::Horizontal, {130, 130}},
    {"UpperRightRows", GridCorner::UpperRight, GridAxis::Horizontal, {130, 130}},
    {"LowerLeftRows", GridCorner::LowerLeft, GridAxis::Horizontal, {130, 30}},
    {"UpperLeftColumns", GridCorner::UpperLeft, GridAxis::Vertical, {240, 30}},
    {"LowerRightColumns", GridCorner::LowerRight, GridAxis::Vertical, {20, 130}},
};

// The generator names each instance after its case, so a failure shows the corner instead of an
// index. GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ui, GridCorners, ::testing::ValuesIn(kCornerCases),
                         [](const ::testing::TestParamInfo<CornerCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(GridLayout, CentredBlockShrinksToTheChildren)
{
    GridScene s(2);
    // Without padding the free space is taken from the full 500x600, which keeps the two sides
    // equal.
    s.layout->setPadding({});
    // Four columns are allowed but two are filled. If the block kept its four columns it would be
    // 430 wide and start at 35, not at 145.
    s.layout->setConstraintCount(4);
    s.layout->setChildAlignment(TextAnchor::MiddleCenter);
    s.engine.runFrames(1);
    // Two cells of 100 with 10 between in 500: 145 free each side; one row of 80 in 600: 260.
    EXPECT_NEAR(insetOf(s.cell(0)).x, 145, 1e-3f);
    EXPECT_NEAR(insetOf(s.cell(1)).x, 255, 1e-3f);
    EXPECT_NEAR(insetOf(s.cell(0)).y, 260, 1e-3f);
}

TEST(GridLayout, FlexibleFitsAsManyColumnsAsTheWidthAllows)
{
    GridScene s(5);
    s.layout->setConstraint(GridConstraint::Flexible);
    s.layout->setPadding({});
    s.engine.runFrames(1);
    // (500 + 10) / 110 = 4 columns: the fifth child starts the second row.
    EXPECT_NEAR(insetOf(s.cell(3)).x, 330, 1e-3f);
    // The quotient 4.63 is rounded down: a fifth column would need 540 of the 500 units. Cell 3
    // therefore ends the first row at 3 x 110 = 330, and cell 4 returns to the left edge, one step
    // of 100 lower.
    EXPECT_NEAR(insetOf(s.cell(4)).x, 0, 1e-3f);
    EXPECT_NEAR(insetOf(s.cell(4)).y, 100, 1e-3f);
}

TEST(GridLayout, SkipsInactiveAndIgnoredChildrenAndFollowsChanges)
{
    GridScene s(4);
    s.engine.runFrames(1);
    // Two different ways to leave the layout: the first child goes inactive, while the second
    // stays active but asks to be ignored. Neither leaves a gap, so cell 2 moves to the first
    // column and cell 3 to the second.
    s.cell(0).setActive(false);
    s.cell(1).addComponent<LayoutElement>().setIgnoreLayout(true);
    s.engine.runFrames(1);
    EXPECT_NEAR(insetOf(s.cell(2)).x, 20, 1e-3f) << "first placed child takes the first cell";
    EXPECT_NEAR(insetOf(s.cell(3)).x, 130, 1e-3f);

    makeImage(s.engine, s.grid->transform(), "Late", {0, 0}, {5, 5});
    s.engine.runFrames(1);
    // The new child has index 4 in the hierarchy but is the third one placed, so it gets the third
    // column at 240.
    EXPECT_NEAR(insetOf(s.grid->child(4)).x, 240, 1e-3f) << "an added child is laid out";

    s.engine.destroy(s.cell(2));
    // Two frames leave room for the removal and the layout it causes to fall in different ones.
    // Once the destroyed object is out of the child list, child(2) is the former cell 3.
    s.engine.runFrames(2);
    EXPECT_NEAR(insetOf(s.grid->child(2)).x, 20, 1e-3f) << "a removed child's cell is taken by the next";
}

TEST(GridLayout, DoesNotLayOutAgainWhenNothingChanged)
{
    GridScene s(3);
    s.engine.runFrames(1);
    // Kept as a baseline because the checks below concern the number of further layouts, not how
    // many the first frame took.
    const uint64_t laidOut = s.layout->layoutCount();
    s.engine.runFrames(10);
    EXPECT_EQ(s.layout->layoutCount(), laidOut);
    // A hand-placed child stays put while the grid has no reason to lay out...
    rectOf(s.cell(0)).setLocalPosition({1, 2, 0});
    // Moving a child does not mark its grid as changed, so the position set by hand survives this
    // frame.
    s.engine.runFrames(1);
    EXPECT_EQ(rectOf(s.cell(0)).localPosition(), Vec3(1, 2, 0));
    // ...and snaps back when the grid changes.
    s.layout->setSpacing({10, 20});
    // The spacing just set equals the one GridScene gave, so the setter asks for a layout even
    // when the value stays the same. One frame then adds exactly one to the count.
    s.engine.runFrames(1);
    EXPECT_NEAR(insetOf(s.cell(0)).x, 20, 1e-3f);
    EXPECT_EQ(s.layout->layoutCount(), laidOut + 1);
}

TEST(GridLayout, ForceRebuildLaysOutAtOnce)
{
    GridScene s(2);
    // No frame has run, so the cells still lie on top of each other; the rebuild must place them
    // before it returns. Cell 1 then sits at 20 + 110 = 130.
    LayoutRebuilder::forceRebuild(rectOf(*s.grid));
    EXPECT_NEAR(insetOf(s.cell(1)).x, 130, 1e-3f);
}

TEST(HorizontalLayout, CentresARowOfDots)
{
    UiScene ui;
    GameObject& row = makeRect(ui.engine, ui.root(), "Dots", {0, 0}, {300, 40});
    auto& layout = row.addComponent<HorizontalLayoutGroup>();
    layout.setSpacing(10);
    layout.setChildAlignment(TextAnchor::MiddleCenter);
    for (int i = 0; i < 5; ++i)
        makeImage(ui.engine, row.transform(), "Dot" + std::to_string(i), {0, 0}, {20, 20});
    ui.engine.runFrames(1);
    // 5 x 20 + 4 x 10 = 140 wide in 300: 80 free on the left; 10 above.
    for (int i = 0; i < 5; ++i)
    {
        const Vec2 inset = insetOf(row.child(static_cast<size_t>(i)));
        EXPECT_NEAR(inset.x, 80.0f + 30.0f * static_cast<float>(i), 1e-3f) << "dot " << i;
        EXPECT_NEAR(inset.y, 10, 1e-3f) << "dot " << i;
        // The group does not control child sizes here, so it moves the dots and leaves their 20x20
        // alone.
        EXPECT_EQ(rectOf(row.child(static_cast<size_t>(i))).rect().size(), Vec2(20, 20)) << "sizes kept";
    }
    // Hiding a dot re-centres the rest.
    row.child(4).setActive(false);
    ui.engine.runFrames(1);
    // Four dots take 4 x 20 + 3 x 10 = 110, which leaves (300 - 110) / 2 = 95 on the left.
    EXPECT_NEAR(insetOf(row.child(0)).x, 95, 1e-3f);
}

TEST(HorizontalLayout, ForceExpandSpreadsChildrenOverTheRow)
{
    UiScene ui;
    GameObject& row = makeRect(ui.engine, ui.root(), "Tabs", {0, 0}, {300, 40});
    auto& layout = row.addComponent<HorizontalLayoutGroup>();
    // Expanding shares out the row's width as slots without resizing the children; that takes the
    // separate control flag set further down.
    layout.setChildForceExpandWidth(true);
    for (int i = 0; i < 3; ++i)
        makeImage(ui.engine, row.transform(), "Tab" + std::to_string(i), {0, 0}, {40, 40});
    ui.engine.runFrames(1);
    // Three slots of 100; children keep 40 and sit at their slot's left (upper-left alignment).
    EXPECT_NEAR(insetOf(row.child(1)).x, 100, 1e-3f);
    layout.setChildControlWidth(true);
    ui.engine.runFrames(1);
    EXPECT_EQ(rectOf(row.child(1)).rect().width, 100) << "controlled children fill their slot";
}

TEST(VerticalLayout, StacksPreferredHeightsAndAFitterSizesTheList)
{
    UiScene ui;
    GameObject& list = makeRect(ui.engine, ui.root(), "List", {0, 0}, {400, 10});
    auto& column = list.addComponent<VerticalLayoutGroup>();
    column.setSpacing(5);
    column.setPadding({0, 0, 10, 10});
    // With height control on, the column gives each row its preferred height in place of the 5 it
    // was created with.
    column.setChildControlHeight(true);
    auto& fitter = list.addComponent<ContentSizeFitter>();
    // The fitter works on the same object as the column and takes its preferred height, so the
    // list must grow from 10 to the 180 its padding, rows and spacing add up to.
    fitter.setVerticalFit(FitMode::PreferredSize);
    const float heights[] = {50, 70, 30};
    for (int i = 0; i < 3; ++i)
    {
        GameObject& rowObj =
            makeImage(ui.engine, list.transform(), "Row" + std::to_string(i), {0, 0}, {400, 5});
        rowObj.addComponent<LayoutElement>().setPreferredHeight(heights[i]);
    }
    ui.engine.runFrames(1);
    EXPECT_NEAR(rectOf(list).rect().height, 10 + 50 + 5 + 70 + 5 + 30 + 10, 1e-3f);
    EXPECT_NEAR(insetOf(list.child(1)).y, 10 + 50 + 5, 1e-3f);
    EXPECT_NEAR(insetOf(list.child(2)).y, 10 + 50 + 5 + 70 + 5, 1e-3f);
    EXPECT_EQ(rectOf(list.child(2)).rect().height, 30);

    makeImage(ui.engine, list.transform(), "Row3", {0, 0}, {400, 5})
        .addComponent<LayoutElement>()
        .setPreferredHeight(40);
    // Adding a row has to reach both the column and the fitter in a single frame: 180 plus 5 of
    // spacing plus the new 40 makes 225.
    ui.engine.runFrames(1);
    EXPECT_NEAR(rectOf(list).rect().height, 180 + 5 + 40, 1e-3f) << "the list grows with its rows";
}

} // namespace
} // namespace pm
