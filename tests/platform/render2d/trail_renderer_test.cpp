// Trail points: laid once a frame from the object's world position, expiring after
// the trail's time, capped at the capacity, with widths and colours by age.
#include <gtest/gtest.h>

#include "platform/render2d/trail_renderer.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

// Moves its object one unit along x every frame.
class Mover : public Behaviour<Mover>
{
protected:
    void update() override { transform().setPosition(transform().position() + Vec3{1, 0, 0}); }
};

struct TrailFixture
{
    TrailFixture(float seconds)
    {
        GameObject& o = engine.createObject("comet");
        o.addComponent<Mover>();
        trail = &o.addComponent<TrailRenderer>();
        trail->setTime(seconds);
    }
    float x() const { return trail->transform().position().x; }

    Engine engine;
    TrailRenderer* trail = nullptr;
};

TEST(TrailRenderer, PointsExpireAfterTheTrailTime)
{
    TrailFixture f(0.5f);
    f.engine.runFrames(90);
    // Points laid in the last half second: about 30 at 60 frames a second.
    EXPECT_NEAR(f.trail->positionCount(), 30, 1);
    const int n = f.trail->positionCount();
    EXPECT_FLOAT_EQ(f.trail->getPosition(n - 1).x, f.x()) << "the newest point is where the object is now";
    for (int i = 1; i < n; ++i)
        EXPECT_FLOAT_EQ(f.trail->getPosition(i).x - f.trail->getPosition(i - 1).x, 1)
            << "oldest first, point " << i;

    f.trail->setEmitting(false);
    f.engine.runFrames(15);
    EXPECT_NEAR(f.trail->positionCount(), 15, 1) << "points laid before still expire on time";
    f.engine.runFrames(16);
    EXPECT_EQ(f.trail->positionCount(), 0);

    f.trail->setEmitting(true);
    f.engine.runFrames(3);
    EXPECT_EQ(f.trail->positionCount(), 3);
    f.trail->clear();
    EXPECT_EQ(f.trail->positionCount(), 0);
}

TEST(TrailRenderer, FullTrailDropsItsOldestPoint)
{
    TrailFixture f(10);
    f.trail->setCapacity(8);
    f.engine.runFrames(20);
    ASSERT_EQ(f.trail->positionCount(), 8);
    EXPECT_FLOAT_EQ(f.trail->getPosition(7).x, f.x());
    EXPECT_FLOAT_EQ(f.trail->getPosition(0).x, f.x() - 7);
}

TEST(TrailRenderer, WidthAndColourRunFromNewestToOldest)
{
    TrailFixture f(1);
    f.trail->setStartWidth(2);
    f.trail->setEndWidth(0);
    f.trail->setStartColor(Color::white());
    f.trail->setEndColor(Color::white().withAlpha(0));
    f.engine.runFrames(31);
    const int n = f.trail->positionCount();
    ASSERT_EQ(n, 31);
    EXPECT_FLOAT_EQ(f.trail->widthAt(n - 1), 2);
    EXPECT_FLOAT_EQ(f.trail->colorAt(n - 1).a, 1);
    // The oldest point was laid half a second ago, half-way through its life.
    EXPECT_NEAR(f.trail->widthAt(0), 1, 1e-3f);
    EXPECT_NEAR(f.trail->colorAt(0).a, 0.5f, 1e-3f);
}

TEST(TrailRenderer, StandingStillLaysNoPointsUnderTheMinimumDistance)
{
    Engine engine;
    TrailRenderer& trail = engine.createObject("still").addComponent<TrailRenderer>();
    trail.setMinVertexDistance(0.1f);
    engine.runFrames(10);
    EXPECT_EQ(trail.positionCount(), 1);
    trail.transform().setPosition({0.05f, 0, 0});
    engine.runFrames(1);
    EXPECT_EQ(trail.positionCount(), 1);
    trail.transform().setPosition({0.2f, 0, 0});
    engine.runFrames(1);
    EXPECT_EQ(trail.positionCount(), 2);
}

} // namespace
} // namespace pm
