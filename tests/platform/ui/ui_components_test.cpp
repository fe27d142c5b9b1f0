// The UI components' own state: image fill clamping, colour targets for tweens, canvas
// group alpha down the chain, and native sizes.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace pm {
namespace {

using test::makeImage;
using test::makeRect;
using test::UiScene;

TEST(Image, FillAmountIsClampedToZeroOne)
{
    Engine engine;
    Image& image = engine.createObject("Timer").addComponent<Image>();
    // The expected values are either the input itself or an exact bound, so plain equality is
    // enough; 0 and 1 pass through unchanged.
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}};
    for (const auto& [given, kept] : cases)
    {
        image.setFillAmount(given);
        EXPECT_EQ(image.fillAmount(), kept) << "given " << given;
    }
}

TEST(Image, NativeSizeComesFromTheSprite)
{
    UiScene ui;
    Image& image = makeImage(ui.engine, ui.root(), "Coin", {0, 0}, {10, 10}).getComponent<Image>()[0];
    auto& rt = image.rectTransform();
    // Stretched anchors tie the rectangle's size to its parent's. Starting from them lets the last
    // check prove that setNativeSize brings both anchors together, so the size no longer depends
    // on the parent.
    rt.setAnchors({0, 0}, {1, 1});
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 64, 32};
    // The size expected below is 64 / 50 * 100 = 128 by 32 / 50 * 100 = 64: halving the pixel
    // density from 100 doubles the size.
    sprite->pixelsPerUnit = 50;
    image.setSprite(sprite);
    image.setNativeSize();
    EXPECT_EQ(rt.rect().size(), Vec2(128, 64));
    EXPECT_EQ(rt.anchorMax(), rt.anchorMin());
}

TEST(ColorTargets, TweensDriveGraphicsColourAndGroupsAlpha)
{
    Engine engine;
    GameObject& o = engine.createObject("Popup");
    auto& group = o.addComponent<CanvasGroup>();
    // A group has no colour of its own: through this interface only the alpha is stored, and the
    // other channels read back as 1 whatever was written.
    ColorTarget& groupTarget = group;
    groupTarget.setTweenColor({0.2f, 0.3f, 0.4f, 0.25f});
    EXPECT_EQ(group.alpha(), 0.25f);
    EXPECT_EQ(groupTarget.tweenColor(), Color(1, 1, 1, 0.25f));
    groupTarget.setTweenColor({1, 1, 1, 3});
    EXPECT_EQ(group.alpha(), 1) << "alpha is clamped";

    GameObject& g = engine.createObject("Graphics", &o.transform());
    ColorTarget* targets[] = {&g.addComponent<Image>(), &g.addComponent<RawImage>(), &g.addComponent<Text>()};
    for (ColorTarget* t : targets)
    {
        t->setTweenColor({0.1f, 0.2f, 0.3f, 0.4f});
        EXPECT_EQ(t->tweenColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
        // The cast goes sideways from one base to the other, showing that the tweened colour is
        // the graphic's own colour and not a separate copy.
        EXPECT_EQ(dynamic_cast<Graphic*>(t)->color(), Color(0.1f, 0.2f, 0.3f, 0.4f));
    }
}

TEST(CanvasGroup, AlphaMultipliesAndFlagsAndDownTheChain)
{
    UiScene ui;
    GameObject& outer = makeRect(ui.engine, ui.root(), "Outer", {0, 0}, {100, 100});
    GameObject& inner = makeRect(ui.engine, outer.transform(), "Inner", {0, 0}, {100, 100});
    GameObject& leaf = makeImage(ui.engine, inner.transform(), "Leaf", {0, 0}, {10, 10});
    auto& a = outer.addComponent<CanvasGroup>();
    auto& b = inner.addComponent<CanvasGroup>();
    a.setAlpha(0.5f);
    b.setAlpha(0.5f);
    // Only the outer group is switched off, so a false result at the leaf must have come down
    // through the inner group, which is still interactable. Alphas multiply on the way: 0.5 * 0.5
    // = 0.25, and the leaf's own 0.8 makes that 0.2 when drawn.
    a.setInteractable(false);
    leaf.getComponent<Image>()->setColor({1, 1, 1, 0.8f});

    const GroupState s = CanvasGroup::stateAt(leaf);
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
    EXPECT_FLOAT_EQ(leaf.getComponent<Image>()->drawAlpha(), 0.2f);

    // This cuts the chain at the inner group. The outer group's 0.5 and its switched-off flag both
    // drop out, leaving the inner alpha of 0.5.
    b.setIgnoreParentGroups(true);
    const GroupState t = CanvasGroup::stateAt(leaf);
    EXPECT_FLOAT_EQ(t.alpha, 0.5f);
    EXPECT_TRUE(t.interactable);
}

TEST(Shadow, KeepsItsEffectSettings)
{
    Engine engine;
    auto& shadow = engine.createObject("Title").addComponent<Shadow>();
    EXPECT_EQ(shadow.effectDistance(), Vec2(1, -1));
    EXPECT_EQ(shadow.effectColor(), Color(0, 0, 0, 0.5f));
    // The value differs from the default checked above, so the copy can only show it if
    // instantiate carries the setting over.
    shadow.setEffectDistance({3, -3});
    GameObject& copy = engine.instantiate(shadow.gameObject());
    EXPECT_EQ(copy.getComponent<Shadow>()->effectDistance(), Vec2(3, -3));
}

} // namespace
} // namespace pm
