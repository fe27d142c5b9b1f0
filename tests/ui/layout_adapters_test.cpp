// The layout adapters' formulas on the cases their design names, and their answer to a
// window that changes size.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "ui/layout_adapters.h"

namespace {

// The engine takes ownership of the backend, and the raw pointer stays behind so that tests can
// change the screen size and density. It is valid only as long as the engine lives.
class LayoutAdaptersTest : public ::testing::Test
{
protected:
    LayoutAdaptersTest()
    {
        auto b = std::make_unique<pm::HeadlessBackend>();
        backend = b.get();
        engine = std::make_unique<pm::Engine>(std::move(b));
    }

    pm::RectTransform& rect(const char* name, pm::Vec2 size)
    {
        // The object has no parent to stretch against, so the size delta is its size.
        auto& rt = engine->createObject(name).addComponent<pm::RectTransform>();
        rt.setSizeDelta(size);
        return rt;
    }
    pm::GridLayoutGroup& grid(pm::Vec2 spacing = {}, float leftPadding = 0, int columns = 4)
    {
        auto& g = rect("Grid", {10, 10}).gameObject().addComponent<pm::GridLayoutGroup>();
        g.setConstraint(pm::GridConstraint::FixedColumnCount);
        g.setConstraintCount(columns);
        g.setSpacing(spacing);
        g.setPadding({leftPadding, 0, 0, 0});
        return g;
    }

    pm::HeadlessBackend* backend = nullptr;
    std::unique_ptr<pm::Engine> engine;
};

TEST_F(LayoutAdaptersTest, GridLayoutFixFillsTheAreaWithColumnsAndRows)
{
    pm::RectTransform& area = rect("Area", {1000, 800});
    pm::GridLayoutGroup& g = grid({20, 10});
    pm::GameObject& holder = engine->createObject("Fix");
    // The holder stays inactive while the component is added and wired, so the fit that runs on
    // activation finds its references set.
    holder.setActive(false);
    auto& fix = holder.addComponent<GridLayoutFix>();
    fix.m_RectTransform = &area;
    fix.m_GridLayoutGroup = &g;
    holder.setActive(true); // it fits when it becomes active
    // Three gaps lie between four cells each way: (1000 - 3 * 20) / 4 = 235 and (800 - 3 * 10) / 4
    // = 192.5.
    EXPECT_EQ(g.cellSize(), (pm::Vec2{235, 192.5f}));

    area.setSizeDelta({600, 800});
    engine->step();
    EXPECT_EQ(g.cellSize(), (pm::Vec2{235, 192.5f})); // the same screen: nothing refits
    backend->setScreenSize({1920, 1080});
    engine->step();
    // The refit after the screen change picks up the narrower area: (600 - 60) / 4 = 135.
    EXPECT_EQ(g.cellSize(), (pm::Vec2{135, 192.5f}));
}

TEST_F(LayoutAdaptersTest, HorizontalRectFixSpreadsTheClampedBasisWidth)
{
    struct Case
    {
        float basis, heightReference, padding;
        pm::Vec2 cell;
    };
    // The basis is clamped to 1000 and shared by four cells, each losing half the padding in whole
    // numbers: 1000 / 4 - 15 = 235, and 800 / 4 - 2 = 198, where 5 / 2 drops its fraction. A
    // height reference of 0 gives square cells; 300 is taken as the height.
    for (const Case& c : {Case{1200, 0, 30, {235, 235}}, Case{1200, 300, 30, {235, 300}},
                          Case{800, 0, 5, {198, 198}}}) // a padding of 5 takes off 2
    {
        pm::RectTransform& basis = rect("Basis", {c.basis, 100});
        pm::GridLayoutGroup& g = grid({}, c.padding);
        pm::GameObject& holder = engine->createObject("Fix");
        holder.setActive(false);
        auto& fix = holder.addComponent<UIGridHorizontalRectFix>();
        fix.m_RectBasis = &basis;
        // The grid's own rect is only 10 wide, so the expected widths can come from the basis
        // alone.
        fix.m_RectTransform = g.gameObject().getComponent<pm::RectTransform>();
        fix.m_rectWidthLimit = {0, 1000};
        fix.m_GridLayoutGroup = &g;
        fix.m_FixedElementCount = 4;
        fix.m_HeightReference = c.heightReference;
        holder.setActive(true);
        EXPECT_EQ(g.cellSize(), c.cell) << c.basis << " " << c.heightReference << " " << c.padding;
    }
}

TEST_F(LayoutAdaptersTest, WidthLimiterCapsThePanelAndRefitsOnResize)
{
    pm::RectTransform& canvas = rect("Canvas", {1080, 1920});
    pm::RectTransform& panel = rect("Panel", {500, 300});
    auto& limiter = engine->createObject("Limiter").addComponent<UIWidthLimiter>();
    limiter.m_CanvasReference = &canvas;
    limiter.m_RectTransform = &panel;
    limiter.m_Margins = 40;
    limiter.m_widthLimit = 900;
    engine->step();
    // The canvas leaves 1080 - 40 = 1040, so the limit of 900 decides. The panel began at 500,
    // which shows that it is widened to the limit as well as held to it.
    EXPECT_EQ(panel.rect().width, 900);
    limiter.m_widthLimit = 2000;
    limiter.setSizeFix();
    // With the limit at 2000 the canvas decides; the margin of 40 is taken off once, not once per
    // side.
    EXPECT_EQ(panel.rect().width, 1040);
    // This canvas is a plain rect that does not follow the screen, so it is resized by hand before
    // the step in which the limiter reads it: 720 - 40 = 680.
    canvas.setSizeDelta({720, 1280});
    backend->setScreenSize({720, 1280});
    engine->step();
    EXPECT_EQ(panel.rect().width, 680);
}

TEST_F(LayoutAdaptersTest, ResolutionFixViewHoldsTheCameraSize)
{
    pm::GameObject& cam = engine->createObject("Main Camera");
    auto& camera = cam.addComponent<pm::Camera>();
    camera.setMain(true);
    auto& fix = cam.addComponent<ResolutionFixView>();
    fix.m_referenceResolution = {720, 1280};
    fix.m_aspectDivisor = 2;
    engine->step();
    // The size is the reference height over the divisor, 1280 / 2 = 640.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 640);
    // A size set by other code lasts only until the next step, so the value is held and not just
    // set at the start.
    camera.setOrthographicSize(3);
    engine->step();
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 640);
}

TEST_F(LayoutAdaptersTest, DragThresholdScalesWithDensity)
{
    // The threshold is the density over 40, rounded to a whole number: 235 gives 5.875 and so 6,
    // 479.9 gives 11.9975 and so 12, while 100 gives exactly 2.5 and ends at 2.
    for (const auto& [dpi, threshold] :
         {std::pair{480.0f, 12}, {235.0f, 6}, {100.0f, 2}, {0.0f, 0}, {479.9f, 12}})
    {
        backend->setScreenDpi(dpi);
        pm::GameObject& o = engine->createObject("EventSystem");
        auto& es = o.addComponent<pm::EventSystem>();
        o.addComponent<AdaptingEventSystemDragThreshold>().m_EventSystem = &es;
        engine->step();
        EXPECT_EQ(es.pixelDragThreshold(), threshold) << dpi;
        // Removed at once, so the next density is tried with a single event system in the scene.
        engine->destroyImmediate(o);
    }
}

} // namespace
