// Circle casts and overlaps against circle and box colliders: the exact boundary,
// scale, offset and rotation, which colliders count, and how ties are broken.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics2d/box_collider_2d.h"
#include "platform/physics2d/circle_collider_2d.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

CircleCollider2D& addCircle(Engine& e, const char* name, Vec2 at, float radius)
{
    GameObject& o = e.createObject(name);
    o.transform().setPosition(at);
    CircleCollider2D& c = o.addComponent<CircleCollider2D>();
    c.setRadius(radius);
    return c;
}

BoxCollider2D& addBox(Engine& e, const char* name, Vec2 at, Vec2 size)
{
    GameObject& o = e.createObject(name);
    o.transform().setPosition(at);
    BoxCollider2D& b = o.addComponent<BoxCollider2D>();
    b.setSize(size);
    return b;
}

enum class Shape
{
    Circle,
    Box
};

struct BoundaryCase
{
    const char* name;
    Shape shape;
    Vec2 direction; // from the query circle to the collider
};

class CastBoundary : public ::testing::TestWithParam<BoundaryCase>
{};

// A query circle of radius 2 at the origin against a collider reaching 1 unit towards it:
// at a centre distance of exactly 3 they touch and the cast hits; a hair further it misses.
TEST_P(CastBoundary, TouchingHitsAndAHairBeyondMisses)
{
    const BoundaryCase& c = GetParam();
    Engine engine;
    Collider2D* collider = nullptr;
    if (c.shape == Shape::Circle)
        collider = &addCircle(engine, "target", {}, 1);
    else
        collider = &addBox(engine, "target", {}, {2, 2});

    const float hair = std::nextafter(3.0f, 4.0f);
    for (const float distance : {2.5f, 3.0f, hair, 3.01f})
    {
        collider->transform().setPosition(c.direction * distance);
        const RaycastHit2D hit = Physics2D::circleCast({0, 0}, 2, {0, 0}, 0);
        EXPECT_EQ(static_cast<bool>(hit), distance <= 3.0f) << "centre distance " << distance;
        if (hit)
        {
            EXPECT_EQ(hit.collider, collider);
            EXPECT_EQ(hit.distance, 0);
            EXPECT_EQ(hit.transform(), &collider->transform());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CastBoundary,
                         ::testing::Values(BoundaryCase{"circleRight", Shape::Circle, {1, 0}},
                                           BoundaryCase{"circleBelow", Shape::Circle, {0, -1}},
                                           BoundaryCase{"boxLeft", Shape::Box, {-1, 0}},
                                           BoundaryCase{"boxAbove", Shape::Box, {0, 1}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CircleCast, BoxCornerIsRoundedNotItsBoundingSquare)
{
    Engine engine;
    // The corner nearest the origin is at (1.5, 1.5), 2.12 away: outside a radius of 2,
    // though the query's bounding square would overlap the box.
    BoxCollider2D& box = addBox(engine, "box", {2.5f, 2.5f}, {2, 2});
    EXPECT_FALSE(Physics2D::circleCast({0, 0}, 2, {}, 0));
    EXPECT_TRUE(Physics2D::circleCast({0, 0}, 2.2f, {}, 0));
    box.transform().setPosition({2.4f, 2.4f});
    EXPECT_TRUE(Physics2D::circleCast({0, 0}, 2, {}, 0));
}

TEST(CircleCast, ShapesFollowScaleOffsetAndZRotation)
{
    Engine engine;
    // Radius 0.5 under a (3, 2) scale: 1.5, the larger of the two.
    CircleCollider2D& circle = addCircle(engine, "circle", {10, 0}, 0.5f);
    circle.transform().setLocalScale({3, 2, 1});
    EXPECT_TRUE(Physics2D::circleCast({8, 0}, 0.5f, {}, 0));
    EXPECT_FALSE(Physics2D::circleCast({8, 0}, 0.49f, {}, 0));

    // The offset is in local units: (1, 0) scaled by 3 puts the centre at x = 13.
    circle.setOffset({1, 0});
    EXPECT_TRUE(Physics2D::circleCast({14.9f, 0}, 0.5f, {}, 0));
    EXPECT_FALSE(Physics2D::circleCast({8, 0}, 0.5f, {}, 0));

    // A 4 x 1 bar stands upright when turned a quarter about z.
    BoxCollider2D& bar = addBox(engine, "bar", {0, 20}, {4, 1});
    EXPECT_FALSE(Physics2D::circleCast({0, 21.8f}, 0.1f, {}, 0));
    bar.transform().setEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::circleCast({0, 21.8f}, 0.1f, {}, 0).collider, &bar);
    EXPECT_FALSE(Physics2D::circleCast({1.8f, 20}, 0.1f, {}, 0));

    // Turned 45 degrees a 2 x 2 box reaches sqrt(2) along x instead of 1.
    BoxCollider2D& diamond = addBox(engine, "diamond", {0, -20}, {2, 2});
    EXPECT_FALSE(Physics2D::circleCast({2.3f, -20}, 1.0f, {}, 0));
    diamond.transform().setEulerAngles({0, 0, 45});
    EXPECT_EQ(Physics2D::circleCast({2.3f, -20}, 1.0f, {}, 0).collider, &diamond);

    // Box size scales per axis, through the parent too.
    GameObject& parent = engine.createObject("parent");
    parent.transform().setLocalScale({2, 1, 1});
    BoxCollider2D& wide = addBox(engine, "wide", {0, 40}, {1, 1});
    wide.transform().setParent(&parent.transform(), false);
    EXPECT_EQ(wide.bounds(), (Rect{-1, 39.5f, 2, 1}));
    EXPECT_TRUE(Physics2D::circleCast({1.5f, 40}, 0.5f, {}, 0));
}

TEST(CircleCast, IgnoresInactiveObjectsAndDisabledColliders)
{
    Engine engine;
    CircleCollider2D& c = addCircle(engine, "egg", {0, 0}, 1);
    ASSERT_TRUE(Physics2D::circleCast({0, 0}, 0.1f, {}, 0));

    c.gameObject().setActive(false);
    EXPECT_FALSE(Physics2D::circleCast({0, 0}, 0.1f, {}, 0));
    c.gameObject().setActive(true);
    EXPECT_TRUE(Physics2D::circleCast({0, 0}, 0.1f, {}, 0));

    c.setEnabled(false);
    EXPECT_FALSE(Physics2D::circleCast({0, 0}, 0.1f, {}, 0));
    c.setEnabled(true);
    EXPECT_TRUE(Physics2D::circleCast({0, 0}, 0.1f, {}, 0));

    // Under an inactive parent.
    GameObject& parent = engine.createObject("panel");
    c.transform().setParent(&parent.transform());
    parent.setActive(false);
    EXPECT_FALSE(Physics2D::circleCast({0, 0}, 0.1f, {}, 0));
    parent.setActive(true);

    engine.destroy(c.gameObject());
    engine.runFrames(1);
    EXPECT_FALSE(Physics2D::circleCast({0, 0}, 0.1f, {}, 0));
    EXPECT_TRUE(PhysicsWorld2D::of(engine).colliders().empty());
}

TEST(CircleCast, TriggersAreFound)
{
    Engine engine;
    CircleCollider2D& c = addCircle(engine, "zone", {0, 0}, 1);
    c.setIsTrigger(true);
    EXPECT_EQ(Physics2D::circleCast({0.5f, 0}, 0.1f, {}, 0).collider, &c);
}

TEST(CircleCast, NearestCentreWinsThenTheEarliestJoined)
{
    Engine engine;
    // Both overlap the query at (0, 0); the later one's centre is nearer.
    CircleCollider2D& farther = addCircle(engine, "farther", {2, 0}, 3);
    BoxCollider2D& nearer = addBox(engine, "nearer", {0, 1}, {1, 1});
    EXPECT_EQ(Physics2D::circleCast({0, 0}, 1, {}, 0).collider, &nearer);

    // Same centre distance: the one that joined the world first.
    CircleCollider2D& a = addCircle(engine, "a", {0, 10}, 1);
    CircleCollider2D& b = addCircle(engine, "b", {0, 10}, 1);
    addCircle(engine, "c", {0, 10}, 1);
    EXPECT_EQ(Physics2D::circleCast({0, 10}, 0.5f, {}, 0).collider, &a);
    EXPECT_EQ(Physics2D::overlapPoint({0, 10}), &a);

    // Hidden, a leaves the others in their order; shown again, it joins behind them.
    a.setEnabled(false);
    EXPECT_EQ(Physics2D::circleCast({0, 10}, 0.5f, {}, 0).collider, &b);
    a.setEnabled(true);
    EXPECT_EQ(Physics2D::circleCast({0, 10}, 0.5f, {}, 0).collider, &b);
    (void)farther;
}

TEST(CircleCast, SweptCircleStopsAtTheFirstTouch)
{
    Engine engine;
    CircleCollider2D& ball = addCircle(engine, "ball", {5, 0}, 1);
    RaycastHit2D hit = Physics2D::circleCast({0, 0}, 0.5f, {1, 0}, 10);
    ASSERT_EQ(hit.collider, &ball);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 4, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    EXPECT_NEAR(hit.centroid.x, 3.5f, 1e-5f);
    EXPECT_FALSE(Physics2D::circleCast({0, 0}, 0.5f, {1, 0}, 3.4f)) << "too short to reach";
    EXPECT_FALSE(Physics2D::circleCast({0, 0}, 0.5f, {-1, 0}, 10)) << "moving away";
    // The direction need not be unit length.
    EXPECT_NEAR(Physics2D::circleCast({0, 0}, 0.5f, {7, 0}, 10).distance, 3.5f, 1e-5f);

    // Past a box's face, and past its rounded corner.
    engine.destroy(ball.gameObject());
    engine.runFrames(1);
    BoxCollider2D& box = addBox(engine, "box", {5, 0}, {2, 2});
    hit = Physics2D::circleCast({0, 0.5f}, 0.5f, {1, 0}, 10);
    ASSERT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 4, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    hit = Physics2D::circleCast({0, 1.3f}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 3.6f, 1e-4f); // the circle meets the corner (4, 1) 0.4 before it
    EXPECT_NEAR(hit.point.x, 4, 1e-5f);
    EXPECT_NEAR(hit.point.y, 1, 1e-5f);
    EXPECT_FALSE(Physics2D::circleCast({0, 1.6f}, 0.5f, {1, 0}, 10));
    // Straight down onto its top.
    EXPECT_NEAR(Physics2D::circleCast({5.5f, 10}, 1, {0, -1}, 20).distance, 8, 1e-5f);
}

TEST(CircleCast, SweepTakesTheSoonestTouchOverTheNearestCentre)
{
    Engine engine;
    addCircle(engine, "big", {10, 0}, 6);                               // touched after 3.5, centre 10 away
    CircleCollider2D& small = addCircle(engine, "small", {6, 0}, 0.5f); // touched after 5
    EXPECT_EQ(Physics2D::circleCast({0, 0}, 0.5f, {1, 0}, 20).collider->gameObject().name(), "big");
    // Without moving, the nearer centre wins among the overlaps.
    EXPECT_EQ(Physics2D::circleCast({5.5f, 0}, 0.5f, {}, 0).collider, &small);
}

TEST(OverlapCircle, ListsOverlapsInJoiningOrderIntoTheCallersBuffer)
{
    Engine engine;
    CircleCollider2D& a = addCircle(engine, "a", {0, 0}, 1);
    addCircle(engine, "far", {10, 0}, 1);
    BoxCollider2D& b = addBox(engine, "b", {1, 0}, {1, 1});
    CircleCollider2D& c = addCircle(engine, "c", {-1, 0}, 1);

    Collider2D* buffer[4] = {};
    EXPECT_EQ(Physics2D::overlapCircleNonAlloc({0, 0}, 0.5f, buffer), 3);
    EXPECT_EQ(buffer[0], &a);
    EXPECT_EQ(buffer[1], &b);
    EXPECT_EQ(buffer[2], &c);
    Collider2D* small[2] = {};
    EXPECT_EQ(Physics2D::overlapCircleNonAlloc({0, 0}, 0.5f, small), 2);
    EXPECT_EQ(Physics2D::overlapCircleAll({0, 0}, 0.5f), (std::vector<Collider2D*>{&a, &b, &c}));
    EXPECT_TRUE(Physics2D::overlapCircleAll({0, 5}, 0.5f).empty());
    EXPECT_EQ(Physics2D::overlapCircle({0, 0}, 0.5f), &a);
}

TEST(Collider2D, InstantiatedCollidersJoinTheWorldWhenShown)
{
    Engine engine;
    GameObject& templ = engine.createObject("EggTemplate");
    templ.setActive(false);
    CircleCollider2D& c = templ.addComponent<CircleCollider2D>();
    c.setRadius(2);
    c.setOffset({1, 0});
    c.setIsTrigger(true);
    EXPECT_FALSE(Physics2D::circleCast({1, 0}, 0.1f, {}, 0));

    GameObject& copy = engine.instantiate(templ);
    copy.setActive(true);
    const RaycastHit2D hit = Physics2D::circleCast({2.9f, 0}, 0.1f, {}, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &copy);
    EXPECT_TRUE(hit.collider->isTrigger());
    EXPECT_EQ(PhysicsWorld2D::of(engine).colliders().size(), 1u);
}

} // namespace
} // namespace pm
