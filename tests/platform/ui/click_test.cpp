// Clicks through the engine's touches: a down and an up on the same control clicks it
// once; hidden, covered and non-interactable controls do not respond; toggles flip.
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "ui_fixture.h"

namespace pm {
namespace {

using test::makeButton;
using test::makeImage;
using test::screenAt;
using test::tap;
using test::UiScene;

// A screen with a Play button in the middle and a Back button covering the whole screen
// behind everything, to see where a touch that the play button does not take ends up.
struct ClickScene : UiScene
{
    ClickScene()
    {
        // Back has to be created before Panel: later siblings lie on top, so this order keeps it
        // behind Play. Play sits under Panel and Back does not, so a CanvasGroup on Panel affects
        // Play alone.
        back = &makeButton(engine, root(), "Back", {0, 0}, {1080, 1920});
        panel = &test::makeRect(engine, root(), "Panel", {0, 0}, {600, 600});
        play = &makeButton(engine, panel->transform(), "Play", {0, 0}, {200, 100});
        // The listeners capture this, so the scene has to stay where it was built; the tests
        // create it as a local and do not move it.
        play->onClick().addListener([this] { ++plays; });
        back->onClick().addListener([this] { ++backs; });
    }
    // Positions are offsets from the centre of a 1080 by 1920 screen, with y going up. Play is 200
    // by 100 around (540, 960), so it spans y 910 to 1010, and a touch at y 1100 misses it and
    // lands on Back.
    const Vec2 kOnPlay = screenAt(540, 960);
    const Vec2 kBesidePlay = screenAt(540, 1100);

    Button* back = nullptr;
    GameObject* panel = nullptr;
    Button* play = nullptr;
    int plays = 0;
    int backs = 0;
};

TEST(Click, TouchDownAndUpOnAButtonClicksItOnce)
{
    ClickScene s;
    s.engine.input().feedTouchDown(0, s.kOnPlay);
    s.engine.runFrames(1);
    EXPECT_EQ(s.plays, 0) << "a click waits for the lift";
    EXPECT_TRUE(s.play->isPressed());
    EXPECT_EQ(s.events->pressedObject(0), &s.play->gameObject());
    s.engine.input().feedTouchUp(0, s.kOnPlay);
    // The extra frames would show a click that was delivered more than once.
    s.engine.runFrames(5);
    EXPECT_EQ(s.plays, 1);
    EXPECT_FALSE(s.play->isPressed());
    EXPECT_EQ(s.backs, 0);
}

TEST(Click, AQuickTapWithinOneFrameStillClicks)
{
    ClickScene s;
    // Down and up are both queued before a frame runs, so the press state is never visible between
    // frames; the click must come from the events, not from comparing one frame's state with the
    // next.
    s.engine.input().feedTouchDown(0, s.kOnPlay);
    s.engine.input().feedTouchUp(0, s.kOnPlay);
    s.engine.runFrames(3);
    EXPECT_EQ(s.plays, 1);
}

// Tries both directions: pressed on Play and lifted over Back, then pressed on Back and lifted
// over Play. Neither control may click, because the press and the lift have different owners.
TEST(Click, NeedsTheLiftOnTheSameControl)
{
    ClickScene s;
    s.engine.input().feedTouchDown(0, s.kOnPlay);
    s.engine.runFrames(1);
    s.engine.input().feedTouchMove(0, s.kBesidePlay);
    s.engine.input().feedTouchUp(0, s.kBesidePlay);
    s.engine.runFrames(2);
    s.engine.input().feedTouchDown(1, s.kBesidePlay);
    s.engine.runFrames(1);
    s.engine.input().feedTouchUp(1, s.kOnPlay);
    s.engine.runFrames(2);
    EXPECT_EQ(s.plays, 0);
    EXPECT_EQ(s.backs, 0);
}

TEST(Click, ACanceledTouchDoesNotClick)
{
    ClickScene s;
    s.engine.input().feedTouchDown(0, s.kOnPlay);
    s.engine.runFrames(1);
    // The last argument marks the touch as canceled. It ends on Play, where an ordinary lift would
    // click, so the flag alone makes the difference.
    s.engine.input().feedTouchUp(0, s.kOnPlay, true);
    s.engine.runFrames(2);
    EXPECT_EQ(s.plays, 0);
    EXPECT_FALSE(s.play->isPressed());
}

TEST(Click, ATouchOnAChildGraphicClicksTheButton)
{
    ClickScene s;
    // The label covers the middle of Play, so the touch hits the text first. The text has no click
    // handler, and the click has to travel up to the parent button.
    GameObject& label = test::makeRect(s.engine, s.play->transform(), "Label", {0, 0}, {180, 80});
    label.addComponent<Text>().setText("Play");
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 1);
}

TEST(Click, HiddenButtonsDoNotRespondAndLetTheTouchThrough)
{
    ClickScene s;
    // An inactive object drops out of the hit test, so the touch falls through to Back. Below,
    // with only the Button component off, the graphic still takes the hit and the search for a
    // handler goes up through the parents, where Back is not found.
    s.play->gameObject().setActive(false);
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 0);
    EXPECT_EQ(s.backs, 1);

    s.play->gameObject().setActive(true);
    s.play->setEnabled(false); // the component off: the touch goes to the handler above, if any
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 0);
    EXPECT_EQ(s.backs, 1) << "Back is not above Play, so nobody clicks";
}

TEST(Click, AGraphicOnTopBlocksTheButton)
{
    ClickScene s;
    // Created last under the root, the image lies over Panel and covers Play completely. It has no
    // handler, yet it takes the touch as long as it is a raycast target, so neither button hears
    // of it.
    GameObject& cover = makeImage(s.engine, s.root(), "Cover", {0, 0}, {300, 300});
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 0);
    EXPECT_EQ(s.backs, 0);

    cover.getComponent<Image>()->setRaycastTarget(false);
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 1);
}

TEST(Click, NonInteractableButtonsIgnoreClicksButStillBlock)
{
    ClickScene s;
    s.play->setInteractable(false);
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 0);
    EXPECT_EQ(s.backs, 0);
    EXPECT_FALSE(s.play->isPressed());

    // Play's own flag goes back on first, so that the next refusal can come only from the group.
    s.play->setInteractable(true);
    auto& group = s.panel->addComponent<CanvasGroup>();
    group.setInteractable(false);
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 0);
    EXPECT_EQ(s.backs, 0) << "the panel's group blocks raycasts still";

    // Interactable is restored before blocking is turned off; otherwise the result would not show
    // that blocking alone takes Play out of the hit test.
    group.setInteractable(true);
    group.setBlocksRaycasts(false);
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 0);
    EXPECT_EQ(s.backs, 1) << "without raycasts the touch reaches the button behind";
}

TEST(Click, EachFingerClicksOnItsOwn)
{
    ClickScene s;
    // The offset (300, 600) from the centre puts this button at (840, 1560), above Panel's top
    // edge at y 1260, so the two fingers touch separate controls.
    Button& other = makeButton(s.engine, s.root(), "Other", {300, 600}, {100, 100});
    int others = 0;
    other.onClick().addListener([&] { ++others; });
    s.engine.input().feedTouchDown(0, s.kOnPlay);
    s.engine.input().feedTouchDown(1, screenAt(840, 1560));
    s.engine.runFrames(1);
    // Finger 1 lifts while finger 0 is still down. Other must click at once, and Play's press must
    // survive until its own finger lifts.
    s.engine.input().feedTouchUp(1, screenAt(840, 1560));
    s.engine.runFrames(1);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(s.plays, 0);
    s.engine.input().feedTouchUp(0, s.kOnPlay);
    s.engine.runFrames(1);
    EXPECT_EQ(s.plays, 1);
}

TEST(Click, AnIdleSecondEventSystemDoesNotClickAgain)
{
    ClickScene s;
    LogCapture quiet;
    // The scene already has an event system. If both handled the tap, plays would be 2.
    s.engine.createObject("SecondEvents").addComponent<EventSystem>();
    tap(s.engine, s.kOnPlay);
    EXPECT_EQ(s.plays, 1);
}

// A game component binding its buttons by index, as the shop screens do.
class IndexedPanel : public Behaviour<IndexedPanel>
{
public:
    // Writes through pressed without a null check, so the test must set the pointer before the
    // first tap.
    void ButtonCallback(int index) { pressed->push_back(index); }
    // Not owned: it points at a vector local to the test.
    std::vector<int>* pressed = nullptr;
};

TEST(Click, IndexedCallbacksReachTheirHandlerUntilItIsDestroyed)
{
    ClickScene s;
    std::vector<int> pressed;
    auto& panel = s.panel->addComponent<IndexedPanel>();
    panel.pressed = &pressed;
    s.play->onClick().removeAllListeners();
    // Binds object, method and argument together, so a tap on Play calls ButtonCallback(2). Since
    // the target object is known to the binding, the call can be dropped once that object is
    // destroyed.
    s.play->onClick().addListener(&panel, &IndexedPanel::ButtonCallback, 2);
    // A plain lambda carries no such target, so Back is tapped only while panel exists.
    s.back->onClick().addListener([&panel] { panel.ButtonCallback(7); });
    tap(s.engine, s.kOnPlay);
    // The point (100, 100) lies outside Panel, which starts at x 240, so Back takes the touch.
    tap(s.engine, screenAt(100, 100));
    EXPECT_EQ(pressed, (std::vector<int>{2, 7}));
    EXPECT_EQ(s.plays, 0) << "removeAllListeners dropped the earlier listener";

    // Destroys the component, not its game object, so Play stays on screen and can still be
    // tapped. The frame after it lets the destruction take effect.
    s.engine.destroy(panel);
    s.engine.runFrames(1);
    tap(s.engine, s.kOnPlay); // the bound target is gone: nothing is called
    EXPECT_EQ(pressed, (std::vector<int>{2, 7}));
}

// [SECTION] toggles

struct ToggleScene : UiScene
{
    // Places a 100 by 100 toggle x units from the screen's centre and logs each reported change as
    // its name plus "+" or "-". The listener is attached before a test sets a group, so changes
    // caused by joining are logged too.
    Toggle& makeToggle(const std::string& name, float x)
    {
        GameObject& o = makeImage(engine, root(), name, {x, 0}, {100, 100});
        auto& t = o.addComponent<Toggle>();
        t.onValueChanged().addListener([this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> changes;
};

TEST(Toggle, AClickFlipsItAndReportsTheNewValue)
{
    ToggleScene s;
    Toggle& sound = s.makeToggle("Sound", 0);
    // The checkmark lies over the toggle's centre, so the taps below hit it first and have to
    // reach the parent toggle.
    GameObject& check = makeImage(s.engine, sound.transform(), "Check", {0, 0}, {50, 50});
    sound.setGraphic(check.getComponent<Image>());
    EXPECT_TRUE(sound.isOn());
    tap(s.engine, screenAt(540, 960));
    EXPECT_FALSE(sound.isOn());
    EXPECT_FALSE(check.getComponent<Image>()->enabled()) << "the checkmark follows";
    tap(s.engine, screenAt(540, 960));
    EXPECT_TRUE(sound.isOn());
    EXPECT_EQ(s.changes, (std::vector<std::string>{"Sound-", "Sound+"}));

    // The silent setter changes the state without a report. The next call then finds the value
    // already false, so the log stays at two entries.
    sound.setIsOnWithoutNotify(false);
    EXPECT_FALSE(sound.isOn());
    sound.setIsOn(false); // unchanged: no call
    EXPECT_EQ(s.changes.size(), 2u);
}

TEST(Toggle, AGroupKeepsExactlyOneOn)
{
    ToggleScene s;
    auto& group = s.engine.createObject("Tabs").addComponent<ToggleGroup>();
    // The offsets -200, 0 and 200 put the toggles at x 340, 540 and 740. A toggle starts on, which
    // is why joining the group makes it the active one.
    Toggle& a = s.makeToggle("A", -200);
    Toggle& b = s.makeToggle("B", 0);
    Toggle& c = s.makeToggle("C", 200);
    for (Toggle* t : {&a, &b, &c})
        t->setGroup(&group);
    // Each joined on, turning the earlier ones off.
    EXPECT_EQ(group.activeToggle(), &c);
    EXPECT_FALSE(a.isOn());
    EXPECT_EQ(group.memberCount(), 3u);
    // Joining already logged changes; clearing them leaves just those of the next tap.
    s.changes.clear();

    tap(s.engine, screenAt(340, 960));
    EXPECT_TRUE(a.isOn());
    EXPECT_FALSE(c.isOn());
    // The order is part of the check: the old toggle reports off before the new one reports on.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"C-", "A+"}));

    tap(s.engine, screenAt(340, 960)); // the one on cannot be switched off
    EXPECT_TRUE(a.isOn());
    group.setAllowSwitchOff(true);
    tap(s.engine, screenAt(340, 960));
    EXPECT_FALSE(group.anyTogglesOn());

    // A deactivated toggle leaves the group, so the count drops from 3 to 2.
    b.gameObject().setActive(false);
    EXPECT_EQ(group.memberCount(), 2u);
}

} // namespace
} // namespace pm
