// Body integration per frame: dynamic bodies fall by gravity × gravityScale, kinematic
// 2D bodies move by their velocity only, static or unsimulated bodies stay put.
#include <gtest/gtest.h>

#include "platform/physics2d/physics_2d.h"
#include "platform/physics2d/rigidbody.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

// Runs bodies through engine frames and compares their velocity and position with sums worked out
// by hand. One table-driven test covers the 2D body types; the tests after it cover the world's
// gravity, spin, a direct move and the 3D body. Each test builds its own Engine, adds the body to
// a new object and sets it up before running frames. Where an expected value is a bare number,
// such as -10 or 90, it relies on a frame of 1/60 s.
struct BodyCase
{
    const char* name;
    RigidbodyType2D type;
    bool simulated;
    float gravityScale;
    Vec2 velocity;
    // When false, the position must equal the start exactly and the velocity checks are skipped.
    bool moves;
    // Kept apart from gravityScale: a kinematic case has a scale of 1 and still must not fall.
    bool falls;
};

class Body2D : public ::testing::TestWithParam<BodyCase>
{};

TEST_P(Body2D, MovesAsItsTypeSays)
{
    const BodyCase& c = GetParam();
    Engine engine;
    GameObject& o = engine.createObject("body");
    o.transform().setPosition({1, 2, 5});
    Rigidbody2D& rb = o.addComponent<Rigidbody2D>();
    rb.setBodyType(c.type);
    rb.setSimulated(c.simulated);
    rb.setGravityScale(c.gravityScale);
    rb.setVelocity(c.velocity);

    const int n = 60;
    engine.runFrames(n);
    const float dt = engine.time().deltaTime();
    const float g = c.falls ? 9.81f * c.gravityScale : 0.0f;
    const Vec3 p = o.transform().position();
    if (!c.moves)
    {
        EXPECT_EQ(p, (Vec3{1, 2, 5}));
        return;
    }
    // Gravity adds up linearly: after 60 frames of 1/60 s at scale 1, the speed has changed by
    // 9.81.
    EXPECT_NEAR(rb.velocity().y, c.velocity.y - g * dt * n, 1e-3f);
    EXPECT_NEAR(p.x, 1 + c.velocity.x * dt * n, 1e-3f);
    // Velocity is updated before position in a frame, so frame k falls g·dt²·k and the frames sum
    // to n(n+1)/2. At scale 1 that is 9.81 / 3600 × 1830 ≈ 4.987, against 4.905 for the continuous
    // formula, so swapping the two steps would fail here.
    EXPECT_NEAR(p.y, 2 + c.velocity.y * dt * n - g * dt * dt * n * (n + 1) / 2, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 5);
}

// The static and unsimulated cases carry a velocity of {3, 3}, so staying put shows that it is
// ignored and not merely zero.
INSTANTIATE_TEST_SUITE_P(
    Types, Body2D,
    ::testing::Values(BodyCase{"dynamicFalls", RigidbodyType2D::Dynamic, true, 1, {0, 0}, true, true},
                      BodyCase{"dynamicThrown", RigidbodyType2D::Dynamic, true, 1, {2, 5}, true, true},
                      BodyCase{
                          "dynamicHalfGravity", RigidbodyType2D::Dynamic, true, 0.5f, {0, 0}, true, true},
                      BodyCase{"dynamicNoGravity", RigidbodyType2D::Dynamic, true, 0, {1, 1}, true, false},
                      BodyCase{"kinematicGlides", RigidbodyType2D::Kinematic, true, 1, {3, -1}, true, false},
                      BodyCase{"kinematicStill", RigidbodyType2D::Kinematic, true, 1, {0, 0}, false, false},
                      BodyCase{"static", RigidbodyType2D::Static, true, 1, {3, 3}, false, false},
                      BodyCase{"notSimulated", RigidbodyType2D::Dynamic, false, 1, {3, 3}, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Rigidbody2D, FallsByTheWorldsGravity)
{
    Engine engine;
    Physics2D::setGravity({0, -20});
    Rigidbody2D& rb = engine.createObject("body").addComponent<Rigidbody2D>();
    engine.runFrames(30);
    // 30 frames of 1/60 s at -20 give -10. Type and gravity scale are left at their defaults, so
    // this also pins a new body as dynamic.
    EXPECT_NEAR(rb.velocity().y, -10, 1e-3f);
}

TEST(Rigidbody2D, SpinsByItsAngularVelocity)
{
    Engine engine;
    Rigidbody2D& rb = engine.createObject("wheel").addComponent<Rigidbody2D>();
    rb.setBodyType(RigidbodyType2D::Kinematic);
    rb.setAngularVelocity(90);
    engine.runFrames(60);
    // 60 frames make one second, so the angular velocity counts in degrees per second.
    EXPECT_NEAR(rb.transform().eulerAngles().z, 90, 0.01f);
}

TEST(Rigidbody2D, MovePositionKeepsDepth)
{
    Engine engine;
    GameObject& o = engine.createObject("body");
    o.transform().setPosition({0, 0, 3});
    Rigidbody2D& rb = o.addComponent<Rigidbody2D>();
    rb.movePosition({4, -1});
    // No frame runs in between: the move takes effect at once.
    EXPECT_EQ(o.transform().position(), (Vec3{4, -1, 3}));
    EXPECT_EQ(rb.position(), (Vec2{4, -1}));
}

TEST(Rigidbody, FallsUnlessKinematicOrWithoutGravity)
{
    Engine engine;
    Rigidbody& falling = engine.createObject("falling").addComponent<Rigidbody>();
    falling.setVelocity({0, 0, 2});
    Rigidbody& floating = engine.createObject("floating").addComponent<Rigidbody>();
    floating.setUseGravity(false);
    floating.setVelocity({1, 0, 0});
    Rigidbody& held = engine.createObject("held").addComponent<Rigidbody>();
    // Unlike the kinematic 2D body, a kinematic 3D body does not even follow its own velocity.
    held.setIsKinematic(true);
    held.setVelocity({1, 1, 1});

    engine.runFrames(60);
    const float t = 60 * engine.time().deltaTime();
    EXPECT_NEAR(falling.velocity().y, -9.81f * t, 1e-3f);
    EXPECT_NEAR(falling.transform().position().z, 2 * t, 1e-3f);
    EXPECT_LT(falling.transform().position().y, -4.0f);
    EXPECT_NEAR(floating.transform().position().x, t, 1e-4f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 0);
    EXPECT_EQ(held.transform().position(), (Vec3{0, 0, 0}));
}

} // namespace
} // namespace pm
