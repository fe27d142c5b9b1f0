// Scroll views: normalised positions move the content within the viewport and read back.
#include <gtest/gtest.h>

#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace pm {
namespace {

using test::makeRect;
using test::UiScene;

struct ScrollScene : UiScene
{
    ScrollScene()
    {
        GameObject& view = makeRect(engine, root(), "Shop", {0, 0}, {300, 400});
        scroll = &view.addComponent<ScrollRect>();
        GameObject& contentObj = makeRect(engine, view.transform(), "Content", {0, 0}, {300, 1000});
        content = static_cast<RectTransform*>(&contentObj.transform());
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 1000});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        viewRect = static_cast<RectTransform&>(view.transform()).canvasRect();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Rect viewRect;
};

TEST(ScrollRect, NormalisedPositionPlacesTheContent)
{
    ScrollScene s;
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-4f) << "content starts at the top";

    struct Step
    {
        float position;
        float contentTop; // canvas y of the content's top edge
    };
    // 600 of the content is hidden; the viewport's top is at 960 + 200.
    const Step steps[] = {{0, 1160 + 600}, {0.5f, 1160 + 300}, {1, 1160}, {1.5f, 1160}, {-1, 1760}};
    for (const Step& step : steps)
    {
        s.scroll->setVerticalNormalizedPosition(step.position);
        EXPECT_NEAR(s.content->canvasRect().yMax(), step.contentTop, 1e-3f) << "position " << step.position;
        EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), std::clamp(step.position, 0.0f, 1.0f), 1e-4f);
    }
    EXPECT_NEAR(s.content->canvasRect().xMin(), s.viewRect.xMin(), 1e-3f) << "vertical scrolling keeps x";
}

TEST(ScrollRect, ReportsChangesAndHandlesScaledContent)
{
    ScrollScene s;
    std::vector<Vec2> seen;
    s.scroll->onValueChanged().addListener([&](Vec2 p) { seen.push_back(p); });
    s.content->setLocalScale({1, 2, 1}); // 2000 tall on the canvas: 1600 hidden
    s.scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(s.content->canvasRect().yMin(), s.viewRect.yMin() - 0.25f * 1600, 1e-2f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].y, 0.25f, 1e-4f);
}

TEST(ScrollRect, ContentThatFitsAlignsInsteadOfScrolling)
{
    ScrollScene s;
    s.content->setSizeDelta({0, 100});
    s.scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(s.content->canvasRect().yMax(), s.viewRect.yMax(), 1e-3f);
    EXPECT_EQ(s.scroll->verticalNormalizedPosition(), 1);
    s.scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.content->canvasRect().yMin(), s.viewRect.yMin(), 1e-3f);
    EXPECT_EQ(s.scroll->verticalNormalizedPosition(), 0);
}

} // namespace
} // namespace pm

namespace pm {
namespace {

// A finger that presses a button in the list and moves drags the list instead of clicking;
// a finger that stays put clicks. The wheel over the view scrolls it, elsewhere nothing.
TEST(ScrollRect, DragsAndWheelScrollTheContentAndADragNeverClicks)
{
    ScrollScene s;
    GameObject& item = test::makeRect(s.engine, *s.content, "Item", {0, 300}, {200, 80}); // mid-view
    item.addComponent<Image>();
    int clicks = 0;
    item.addComponent<Button>().onClick().addListener([&] { ++clicks; });
    s.engine.step();
    auto screenOf = [&](GameObject& o) {
        return s.canvas->canvasToScreenPoint(
            static_cast<RectTransform&>(o.transform()).canvasRect().center());
    };
    const float top = s.content->localPosition().y;
    const Vec2 at = screenOf(item);
    Input& input = s.engine.input();

    input.feedTouchDown(1, at);
    s.engine.step();
    for (int i = 1; i <= 5; ++i)
    {
        input.feedTouchMove(1, at + Vec2{0, -20.0f * static_cast<float>(i)});
        s.engine.step();
    }
    input.feedTouchUp(1, at + Vec2{0, -100});
    s.engine.step();
    s.engine.step();
    const float moved = s.content->localPosition().y - top;
    EXPECT_NEAR(moved,
                100.0f * (s.canvas->canvasToScreenPoint({0, 0}) - s.canvas->canvasToScreenPoint({0, 1})).y,
                0.5f)
        << "the content follows the finger";
    EXPECT_EQ(clicks, 0);

    // A press that moves less than the threshold is still a click, and scrolls nothing.
    const Vec2 now = screenOf(item);
    input.feedTouchDown(2, now);
    s.engine.step();
    input.feedTouchMove(2, now + Vec2{0, -static_cast<float>(s.events->pixelDragThreshold()) / 2});
    s.engine.step();
    input.feedTouchUp(2, now + Vec2{0, -static_cast<float>(s.events->pixelDragThreshold()) / 2});
    s.engine.step();
    s.engine.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.content->localPosition().y - top, moved);

    // One notch towards the player moves the list on by the wheel's step; it stops at the top.
    s.scroll->setScrollSensitivity(50);
    input.feedScroll(now, -1);
    s.engine.step();
    EXPECT_NEAR(s.content->localPosition().y - top, moved + 50, 0.5f);
    input.feedScroll(s.canvas->canvasToScreenPoint({900, 1800}), 5); // outside the view
    s.engine.step();
    EXPECT_NEAR(s.content->localPosition().y - top, moved + 50, 0.5f);
    input.feedScroll(now, 100);
    s.engine.step();
    EXPECT_NEAR(s.content->localPosition().y, top, 0.5f);
}

} // namespace
} // namespace pm
