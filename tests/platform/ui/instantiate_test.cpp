// UI templates copied by instantiation: buttons come out unwired and clickable, toggles
// come out in their own copied group.
#include <gtest/gtest.h>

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

TEST(InstantiateUi, ACopiedButtonIsWiredOnItsOwn)
{
    UiScene ui;
    Button& original = makeButton(ui.engine, ui.root(), "Slot", {0, 0}, {100, 100});
    int originals = 0, copies = 0;
    original.onClick().addListener([&] { ++originals; });
    GameObject& copy = ui.engine.instantiate(original.gameObject(), &ui.root());
    // The copy starts where the original is. Moving it up by 300 puts it at y 1260, clear of the
    // original at 960, so each tap can hit just one of them. The cast relies on a copied UI object
    // having a RectTransform.
    static_cast<RectTransform&>(copy.transform()).setAnchoredPosition({0, 300});
    Button* copied = copy.getComponent<Button>();
    ASSERT_NE(copied, nullptr);
    // Listeners are not copied. If they were, a tap on the copy would also raise originals.
    EXPECT_EQ(copied->onClick().listenerCount(), 0u);
    copied->onClick().addListener([&] { ++copies; });

    tap(ui.engine, screenAt(540, 1260));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(originals, 0);
    tap(ui.engine, screenAt(540, 960));
    EXPECT_EQ(originals, 1);
}

TEST(InstantiateUi, CopiedTogglesJoinTheCopiedGroup)
{
    UiScene ui;
    GameObject& tabs = test::makeRect(ui.engine, ui.root(), "Tabs", {0, 0}, {400, 100});
    auto& group = tabs.addComponent<ToggleGroup>();
    Toggle& left =
        makeImage(ui.engine, tabs.transform(), "Left", {-100, 0}, {100, 100}).addComponent<Toggle>();
    Toggle& right =
        makeImage(ui.engine, tabs.transform(), "Right", {100, 0}, {100, 100}).addComponent<Toggle>();
    left.setGroup(&group);
    right.setGroup(&group);
    // Right joined last and turned left off, so this sets a known state before copying: left on,
    // right off.
    left.setIsOn(true);

    GameObject& copy = ui.engine.instantiate(tabs, &ui.root());
    auto* copiedGroup = copy.getComponent<ToggleGroup>();
    // Children keep their order in the copy, so index 0 is Left and index 1 is Right.
    Toggle* copiedLeft = copy.child(0).getComponent<Toggle>();
    Toggle* copiedRight = copy.child(1).getComponent<Toggle>();
    // The group pointer must be redirected to the copied group. Had the copies stayed with the
    // original, its count below would be 4 instead of 2, and switching one copy on would turn the
    // original left toggle off.
    EXPECT_EQ(copiedLeft->group(), copiedGroup);
    EXPECT_EQ(copiedGroup->memberCount(), 2u);
    EXPECT_EQ(group.memberCount(), 2u);

    copiedRight->setIsOn(true);
    EXPECT_FALSE(copiedLeft->isOn());
    EXPECT_TRUE(left.isOn()) << "the original group is untouched";
}

} // namespace
} // namespace pm
