// Sprite renderer and mask state: world bounds from the sprite's size, pivot, flips and
// the transform; the colour tweens drive; and copies made by instantiation.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

// A 200x100 pixel sprite at 100 pixels per unit: 2 by 1 world units.
SpritePtr makeSprite(Vec2 pivot)
{
    auto s = std::make_shared<Sprite>();
    s->name = "card";
    s->rect = {0, 0, 200, 100};
    // The pivot is a fraction of the sprite measured from its bottom left corner, so (0.5, 0.5) is
    // the centre and (0, 1) the top left.
    s->pivot = pivot;
    s->pixelsPerUnit = 100;
    return s;
}

void expectRect(Rect actual, Rect expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.width, expected.width, 1e-5f);
    EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

struct BoundsCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    Vec2 pivot;
    bool flipX, flipY;
    Rect expected; // with the object at (10, 20)
};

class SpriteBounds : public ::testing::TestWithParam<BoundsCase>
{};

TEST_P(SpriteBounds, FollowPivotAndFlipAboutThePivot)
{
    const BoundsCase& c = GetParam();
    Engine engine;
    GameObject& o = engine.createObject("card");
    // Away from the origin, with different x and y, so that a forgotten position or swapped axes
    // would show.
    o.transform().setPosition({10, 20, 0});
    SpriteRenderer& r = o.addComponent<SpriteRenderer>();
    r.setSprite(makeSprite(c.pivot));
    r.setFlipX(c.flipX);
    r.setFlipY(c.flipY);
    expectRect(r.bounds(), c.expected);
}

// A flip mirrors the sprite about its pivot, so the bounds move unless the pivot is central. For
// quarterTop the pivot is 0.5 from the left and 1 from the bottom, giving x = 10 - 0.5 and y = 20
// - 1. Flipped both ways it is 1.5 from the left and 0 from the bottom, giving 8.5 and 20.
INSTANTIATE_TEST_SUITE_P(
    PivotsAndFlips, SpriteBounds,
    ::testing::Values(BoundsCase{"centre", {0.5f, 0.5f}, false, false, {9, 19.5f, 2, 1}},
                      BoundsCase{"centreFlipped", {0.5f, 0.5f}, true, true, {9, 19.5f, 2, 1}},
                      BoundsCase{"bottomLeft", {0, 0}, false, false, {10, 20, 2, 1}},
                      BoundsCase{"bottomLeftFlipX", {0, 0}, true, false, {8, 20, 2, 1}},
                      BoundsCase{"bottomLeftFlipY", {0, 0}, false, true, {10, 19, 2, 1}},
                      BoundsCase{"quarterTop", {0.25f, 1}, false, false, {9.5f, 19, 2, 1}},
                      BoundsCase{"quarterTopFlipXY", {0.25f, 1}, true, true, {8.5f, 20, 2, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SpriteRenderer, BoundsFollowParentScaleAndRotation)
{
    Engine engine;
    GameObject& parent = engine.createObject("board");
    parent.transform().setPosition({1, 1, 0});
    parent.transform().setLocalScale({2, 3, 1});
    GameObject& o = engine.createObject("card", &parent.transform());
    o.transform().setLocalPosition({1, 0, 0}); // world (3, 1)
    SpriteRenderer& r = o.addComponent<SpriteRenderer>();
    r.setSprite(makeSprite({0, 0}));
    // The parent's scale stretches the child's offset as well as its size: x = 1 + 1 * 2 = 3, and
    // 2 x 1 becomes 4 x 3.
    expectRect(r.bounds(), {3, 1, 4, 3});

    // Turned a quarter about z, the 2 x 1 sprite stands 1 x 2 left of its pivot, and the
    // parent's stretch makes that 2 x 6.
    o.transform().setLocalEulerAngles({0, 0, 90});
    // The pivot stays at (3, 1). The parent's scale acts after the child's own turn, so the width
    // is the sprite's height 1 * 2, reaching left to x = 1, and the height is its width 2 * 3.
    expectRect(r.bounds(), {1, 1, 2, 6});
}

TEST(SpriteRenderer, WithoutSpriteBoundsAreEmptyAtTheObject)
{
    Engine engine;
    GameObject& o = engine.createObject("empty");
    o.transform().setPosition({4, -2, 0});
    // The position is still reported, so code that reads the bounds gets a rectangle of no size at
    // the object and not one at the origin.
    expectRect(o.addComponent<SpriteRenderer>().bounds(), {4, -2, 0, 0});
}

TEST(SpriteRenderer, ColourTweensDriveTheTint)
{
    Engine engine;
    SpriteRenderer& r = engine.createObject("card").addComponent<SpriteRenderer>();
    // Used through the interface that tweens see. Both sides must share one colour: a value set
    // through either is read back through the other.
    ColorTarget& target = r;
    EXPECT_EQ(target.tweenColor(), Color::white());
    target.setTweenColor(Color{1, 0.5f, 0.25f, 0.1f});
    EXPECT_EQ(r.color(), (Color{1, 0.5f, 0.25f, 0.1f}));
    r.setColor(Color::black());
    EXPECT_EQ(target.tweenColor(), Color::black());
}

TEST(SpriteRenderer, InstantiationCopiesEveryDrawingSetting)
{
    Engine engine;
    GameObject& templ = engine.createObject("Template");
    SpriteRenderer& r = templ.addComponent<SpriteRenderer>();
    // Kept so that the copy can be compared with it: the two renderers must share this very
    // sprite, since comparing shared pointers compares addresses.
    const SpritePtr sprite = makeSprite({0.5f, 0});
    r.setSprite(sprite);
    r.setColor({0.2f, 0.4f, 0.6f, 0.8f});
    // Only one of the two flips is set, so a copy that mixed them up would fail the checks below.
    r.setFlipX(true);
    r.setSortingOrder(7);
    r.setSortingLayerName("Effects");
    r.setMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);

    GameObject& copy = engine.instantiate(templ);
    SpriteRenderer* c = copy.getComponent<SpriteRenderer>();
    // Stops the test here when the component is missing, before the pointer is used.
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, &r);
    EXPECT_EQ(c->sprite(), sprite);
    EXPECT_EQ(c->color(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_TRUE(c->flipX());
    EXPECT_FALSE(c->flipY());
    EXPECT_EQ(c->sortingOrder(), 7);
    EXPECT_EQ(c->sortingLayerName(), "Effects");
    EXPECT_EQ(c->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
    // The copy is a copy: changing it leaves the template alone.
    c->setColor(Color::black());
    EXPECT_EQ(r.color(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST(SpriteMask, CustomRangeCoversOrdersAboveBackUpToFront)
{
    Engine engine;
    SpriteMask& m = engine.createObject("mask").addComponent<SpriteMask>();
    EXPECT_TRUE(m.affectsSortingOrder(-1000)) << "without a range every renderer is masked";
    // The back and front orders count only while the custom range is active.
    m.setCustomRangeActive(true);
    m.setBackSortingOrder(2);
    m.setFrontSortingOrder(5);
    // The range leaves out its back order and includes its front order, so 2 to 5 covers 3, 4 and
    // 5. Both ends are tried from either side.
    const struct
    {
        int order;
        bool affected;
    } cases[] = {{1, false}, {2, false}, {3, true}, {5, true}, {6, false}};
    for (const auto& c : cases)
        EXPECT_EQ(m.affectsSortingOrder(c.order), c.affected) << "order " << c.order;
}

TEST(SpriteMask, BoundsComeFromItsSprite)
{
    Engine engine;
    GameObject& o = engine.createObject("mask");
    o.transform().setPosition({-1, 0, 0});
    SpriteMask& m = o.addComponent<SpriteMask>();
    m.setSprite(makeSprite({1, 0.5f}));
    // The pivot is in the middle of the right edge, so the 2 x 1 sprite extends left from x = -1
    // to -3 and half a unit below and above y = 0.
    expectRect(m.bounds(), {-3, -0.5f, 2, 1});
}

} // namespace
} // namespace pm
