// What each tween verb drives: world and local positions, single axes, scale, rotation as
// plain angles, the colour and alpha of a ColorTarget, free values and delayed calls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"
#include "platform/scene/color_target.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace pm {
namespace {

// The smallest colour target: what an image or a sprite renderer offers the tweens.
class Tint : public Behaviour<Tint>, public ColorTarget
{
public:
    Color tweenColor() const override { return m_color; }
    void setTweenColor(Color c) override { m_color = c; }

    // Four different channel values, with alpha starting at 1, make a tween that writes the wrong
    // channel show up in the checks below.
    Color m_color{0.2f, 0.4f, 0.6f, 1.0f};
};

// Compares axis by axis with an absolute tolerance, for values that went through a parent's
// transform or an easing curve and may carry float rounding. Values a finished tween writes
// directly are mostly checked with EXPECT_EQ instead.
void expectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A child of a moved, scaled parent tells world tweens from local ones.
struct Nest
{
    // The engine must stay the first member: members initialise in declaration order, and both
    // references below come from calls on it. The parent must likewise precede the child, which
    // takes its address.
    Engine engine;
    Transform& parent = engine.createObject("Tray").transform();
    Transform& child = engine.createObject("Egg", &parent).transform();
    Nest()
    {
        // With these values the child starts at world (12, 22, 0), since 10 + 2 * 1 = 12 and 20 +
        // 2 * 1 = 22, so its world and local positions differ on x and y.
        parent.setPosition({10.0f, 20.0f, 0.0f});
        parent.setLocalScale({2.0f, 2.0f, 1.0f});
        child.setLocalPosition({1.0f, 1.0f, 0.0f});
    }
};

TEST(TweenTargets, MoveDrivesTheWorldPositionAndMoveLocalTheLocalOne)
{
    {
        Nest n;
        // Reaching world (4, 6, 0) under this parent takes a local position of (-3, -7, 0), as (4
        // - 10) / 2 = -3 and (6 - 20) / 2 = -7. Writing the target as a local position would miss.
        Tween::move(n.child, {4.0f, 6.0f, 0.0f}, 0.5f);
        n.engine.runFrames(30);
        expectNear(n.child.position(), {4.0f, 6.0f, 0.0f}, 1e-4f, "world");
    }
    {
        Nest n;
        Tween::moveLocal(n.child, {4.0f, 6.0f, 0.0f}, 0.5f);
        n.engine.runFrames(30);
        EXPECT_EQ(n.child.localPosition(), (Vec3{4.0f, 6.0f, 0.0f}));
        // The parent's offset and scale apply on top: 10 + 2 * 4 = 18 and 20 + 2 * 6 = 32.
        expectNear(n.child.position(), {18.0f, 32.0f, 0.0f}, 1e-4f, "through the parent");
    }
}

TEST(TweenTargets, AxisMovesChangeOnlyTheirAxisAndRunSideBySide)
{
    {
        Nest n;
        Tween::moveX(n.child, 4.0f, 0.5f);
        // This one ends after 15 frames while x and z run on to frame 30. The final y of 6
        // therefore also shows that the other two do not write back an old y.
        Tween::moveY(n.child, 6.0f, 0.25f);
        Tween::moveZ(n.child, -3.0f, 0.5f);
        n.engine.runFrames(30);
        expectNear(n.child.position(), {4.0f, 6.0f, -3.0f}, 1e-4f, "world axes");
    }
    {
        Nest n;
        Tween::moveLocalX(n.child, 4.0f, 0.5f);
        n.engine.runFrames(15);
        // Started while x is halfway. By frame 45 x has ended at frame 30, z at 15 + 15 = 30 and y
        // at 15 + 30 = 45, so all three values can be compared exactly.
        Tween::moveLocalY(n.child, 6.0f, 0.5f);
        Tween::moveLocalZ(n.child, 2.0f, 0.25f);
        n.engine.runFrames(30);
        EXPECT_EQ(n.child.localPosition(), (Vec3{4.0f, 6.0f, 2.0f}));
    }
}

TEST(TweenTargets, ScaleDrivesTheLocalScale)
{
    Nest n;
    Tween::scale(n.child, {0.7f, 0.7f, 0.0f}, 0.5f).ease(Ease::Quad, EaseDir::InOut);
    n.engine.runFrames(15);
    // Quad InOut is symmetric and gives 0.5 at half time, so from scale 1 the axes read 1 - 0.3 /
    // 2 = 0.85 and 1 - 1 / 2 = 0.5.
    expectNear(n.child.localScale(), {0.85f, 0.85f, 0.5f}, 1e-4f, "halfway");
    n.engine.runFrames(15);
    EXPECT_EQ(n.child.localScale(), (Vec3{0.7f, 0.7f, 0.0f}));
}

struct TurnCase
{
    float startZ;
    float toZ;
    float halfwayZ; // as the engine reads angles back, in 0..360
};

// Angles are plain values from the current angle: 350 to 0 turns back through 175, not forward by 10.
TEST(TweenTargets, RotateZTurnsThroughPlainAngleValues)
{
    // Turning the shortest way would fail here: 0 to 360 would not move at all, and 350 to 0 would
    // pass through 355 instead of 175.
    const TurnCase cases[] = {
        {0.0f, 360.0f, 180.0f}, {350.0f, 0.0f, 175.0f}, {90.0f, -90.0f, 0.0f}, {10.0f, 100.0f, 55.0f}};
    for (const TurnCase& c : cases)
    {
        Engine engine;
        Transform& t = engine.createObject("Wheel").transform();
        t.setLocalEulerAngles({0.0f, 0.0f, c.startZ});
        Tween::rotateZ(t, c.toZ, 1.0f);
        engine.runFrames(30);
        EXPECT_NEAR(t.localEulerAngles().z, c.halfwayZ, 1e-2f) << c.startZ << " to " << c.toZ;
        engine.runFrames(30);
        // Folds the target into the range in which angles are read back: -90 becomes 270 and 360
        // becomes 0.
        const float endZ = c.toZ < 0 ? c.toZ + 360.0f : c.toZ >= 360.0f ? c.toZ - 360.0f : c.toZ;
        const float readZ = t.localEulerAngles().z;
        // An angle a hair below 360 is the same turn as 0 but numerically far from it. A reading
        // of 359.995 becomes -0.005, which is within the tolerance of 0.
        EXPECT_NEAR(readZ >= 359.99f ? readZ - 360.0f : readZ, endZ, 1e-2f) << c.startZ << " to " << c.toZ;
    }
}

TEST(TweenTargets, RotateLocalTurnsEveryAxisAsPlainValues)
{
    Engine engine;
    Transform& t = engine.createObject("Card").transform();
    // The 300 on z is more than half a turn, so plain values pass through 150 where the shortest
    // way would pass through 330.
    Tween::rotateLocal(t, {0.0f, 60.0f, 300.0f}, 1.0f);
    engine.runFrames(30);
    expectNear(t.localEulerAngles(), {0.0f, 30.0f, 150.0f}, 1e-2f, "halfway");
    engine.runFrames(30);
    expectNear(t.localEulerAngles(), {0.0f, 60.0f, 300.0f}, 1e-2f, "end");
}

TEST(TweenTargets, AlphaChangesOnlyTheAlphaOfAColorTarget)
{
    Engine engine;
    Tint& tint = engine.createObject("Glow").addComponent<Tint>();
    Tween::alpha(tint, 0.0f, 0.5f);
    engine.runFrames(15);
    EXPECT_NEAR(tint.m_color.a, 0.5f, 1e-4f);
    tint.m_color.r = 0.9f; // someone else changes the colour meanwhile; the alpha tween keeps it
    engine.runFrames(15);
    // Red keeps the 0.9 written halfway, so the tween has to take the current colour on each step
    // and replace its alpha alone. A colour remembered from the start would bring back 0.2.
    EXPECT_EQ(tint.m_color, (Color{0.9f, 0.4f, 0.6f, 0.0f}));
}

TEST(TweenTargets, ColorDrivesTheWholeColourOfAColorTarget)
{
    Engine engine;
    Tint& tint = engine.createObject("Glow").addComponent<Tint>();
    const Color gold{1.0f, 0.8f, 0.1f, 0.5f};
    Tween::color(tint, gold, 0.5f);
    engine.runFrames(15);
    // Halfway from 0.4 to 0.8 is 0.6 for green, and from 1 to 0.5 is 0.75 for alpha, so alpha is
    // driven along with the other channels.
    EXPECT_NEAR(tint.m_color.g, 0.6f, 1e-4f);
    EXPECT_NEAR(tint.m_color.a, 0.75f, 1e-4f);
    engine.runFrames(15);
    EXPECT_EQ(tint.m_color, gold);
}

TEST(TweenTargets, ColourTweenEndsWhenItsComponentIsDestroyed)
{
    Engine engine;
    GameObject& glow = engine.createObject("Glow");
    Tint& tint = glow.addComponent<Tint>();
    bool completed = false;
    Tween::alpha(tint, 0.0f, 0.5f).onComplete([&] { completed = true; });
    engine.runFrames(10);
    // Only the component goes, 10 frames into a 30-frame tween. The object stays alive, which is
    // why isTweening can still be asked about it below.
    engine.destroy(tint);
    // Longer than the 20 frames the tween had left, so a completion that was still going to fire
    // would have done so by now.
    engine.runFrames(30);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
    EXPECT_FALSE(Tween::isTweening(glow));
}

TEST(TweenTargets, ColourTweenOnAComponentWithoutColourIsAnErrorNamingIt)
{
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    // Must exist before the two calls, because they log their errors at once and no frame is run
    // in this test.
    LogCapture log;
    // A Transform is a component but no ColorTarget. The call still returns a handle, which is
    // simply inactive, and no tween is added to the manager.
    TweenHandle a = Tween::alpha(egg.transform(), 0.0f, 0.5f);
    TweenHandle c = Tween::color(egg.transform(), Color::black(), 0.5f);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(c.isActive());
    EXPECT_EQ(log.count(LogLevel::Error, "Tween::alpha: Transform on 'Egg'"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "Tween::color: Transform on 'Egg'"), 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST(TweenTargets, ValueHandsEachFramesValueToItsCallbackEndingExactlyOnTheEnd)
{
    Engine engine;
    GameObject& counter = engine.createObject("CoinCounter");
    std::vector<float> seen;
    Tween::value(counter, 100.0f, 250.0f, 0.25f, [&](float v) {
        seen.push_back(v);
    }).ease(Ease::Cubic, EaseDir::Out);
    engine.runFrames(30);
    // 0.25 s is 15 frames, so the other 15 frames run here must not call back again.
    ASSERT_EQ(seen.size(), 15u);
    // Strictly increasing even at the flat end of Cubic Out, where the last step is still about
    // 150 / 15^3 = 0.04.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
    // The first value handed over belongs to one frame in, not to the start: 1 - (14/15)^3 is
    // about 0.187, which gives about 128.04 rather than 100.
    EXPECT_NEAR(seen[0], 100.0f + 150.0f * ease(Ease::Cubic, EaseDir::Out, 1.0f / 15.0f), 1e-3f);
    EXPECT_EQ(seen.back(), 250.0f);
}

TEST(TweenTargets, DelayedCallFiresOnceAfterItsSecondsAndIsNotATween)
{
    Engine engine;
    GameObject& shop = engine.createObject("Shop");
    int fired = 0;
    Tween::delayedCall(shop, 0.5f, [&] { ++fired; });
    // Asked while the call is still pending; after it fired, the answer would prove nothing.
    EXPECT_FALSE(Tween::isTweening(shop));
    // 0.5 s is 30 frames, so frame 29 is the last one on which nothing may have happened.
    engine.runFrames(29);
    EXPECT_EQ(fired, 0);
    engine.runFrames(1);
    EXPECT_EQ(fired, 1);
    engine.runFrames(60);
    EXPECT_EQ(fired, 1);
}

} // namespace
} // namespace pm
