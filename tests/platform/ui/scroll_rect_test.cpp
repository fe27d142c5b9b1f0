// Scroll views: normalised positions move the content within the viewport and read back;
// a finger drags the content, the wheel scrolls it, and a drag never clicks.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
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

// The view takes touches (an invisible image), with a button at the top of its content.
struct DragScene : ScrollScene
{
    DragScene()
    {
        scroll->gameObject().addComponent<Image>().setColor(Color::clear());
        button = &test::makeButton(engine, *content, "Item", {0, 0}, {200, 100});
        auto& itemRect = static_cast<RectTransform&>(button->transform());
        itemRect.setAnchors({0.5f, 1}, {0.5f, 1});
        itemRect.setAnchoredPosition({0, -100}); // its centre 100 below the content's top
        button->onClick().addListener([this] { ++clicks; });
        engine.runFrames(1);
    }
    // Down at `from`, `steps` moves to `to`, up: canvas points of the 1080x1920 screen.
    void drag(Vec2 from, Vec2 to, int steps = 5)
    {
        engine.input().feedTouchDown(7, test::screenAt(from.x, from.y));
        engine.runFrames(1);
        for (int i = 1; i <= steps; ++i)
        {
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            engine.input().feedTouchMove(7, test::screenAt(p.x, p.y));
            engine.runFrames(1);
        }
        engine.input().feedTouchUp(7, test::screenAt(to.x, to.y));
        engine.runFrames(2);
    }
    float top() const { return content->canvasRect().yMax(); }

    Button* button = nullptr;
    int clicks = 0;
};

TEST(ScrollRect, TheContentFollowsADraggingFingerAndStopsAtTheEdges)
{
    DragScene s;
    const float start = s.top();
    s.drag({540, 900}, {540, 1100}); // up by 200 of the 600 hidden
    EXPECT_NEAR(s.top(), start + 200, 1e-2f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4f);
    s.drag({540, 800}, {540, 1150}); // 350 more would pass the bottom edge
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 550.0f / 600, 1e-4f);
    s.drag({540, 800}, {540, 1150});
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-4f);
    s.drag({540, 1100}, {540, 300}); // back down, past the top edge
    EXPECT_NEAR(s.top(), start, 1e-2f);
}

TEST(ScrollRect, ADragStartedOnAButtonDoesNotClickItButATapOrAWobbleDoes)
{
    DragScene s;
    const Vec2 item{540, s.viewRect.yMax() - 100};
    test::tap(s.engine, test::screenAt(item.x, item.y));
    EXPECT_EQ(s.clicks, 1);
    s.drag(item, item + Vec2{0, ScrollRect::kDragThreshold * 0.5f}); // a finger's wobble is still a tap
    EXPECT_EQ(s.clicks, 2);
    s.drag(item, item + Vec2{0, 60}, 6);
    EXPECT_EQ(s.clicks, 2);
}

TEST(ScrollRect, TouchesOutsideTheViewOrOnWhatCoversItDoNotDrag)
{
    DragScene s;
    const float start = s.top();
    s.drag({100, 900}, {100, 1200}); // beside the view
    EXPECT_NEAR(s.top(), start, 1e-2f);
    // A panel drawn over the view takes the touch.
    test::makeImage(s.engine, s.root(), "Cover", {0, 0}, {1080, 1920});
    s.drag({540, 900}, {540, 1100});
    EXPECT_NEAR(s.top(), start, 1e-2f);
}

TEST(ScrollRect, TheWheelScrollsOnlyOverTheView)
{
    DragScene s;
    s.scroll->setScrollSensitivity(100);
    s.engine.input().feedScroll({0, -2}, test::screenAt(540, 900)); // towards the player: down the list
    s.engine.runFrames(1);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4f);
    s.engine.runFrames(1); // a turn counts in its own frame only
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4f);
    s.engine.input().feedScroll({0, -3}, test::screenAt(100, 900));
    s.engine.runFrames(1);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4f);
    s.engine.input().feedScroll({0, 5}, test::screenAt(540, 900));
    s.engine.runFrames(1);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

} // namespace
} // namespace pm
