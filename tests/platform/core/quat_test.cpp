// Rotations: the euler convention (degrees, applied about z, then x, then y) and the
// round trip between euler angles and quaternions, gimbal lock included.
#include <gtest/gtest.h>

#include "platform/math/quat.h"

namespace pm {
namespace {

constexpr float kTol = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, float tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Two quaternions are the same rotation when they move every axis alike (q and -q included).
void expectSameRotation(const Quat& a, const Quat& b)
{
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        expectNear(a * axis, b * axis);
}

// An euler rotation, a vector, and where the rotation takes it.
struct Turn
{
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

// Each row tells the axes apart and the order they apply in.
const Turn kTurns[] = {
    {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // z turns x towards y
    {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // x turns y towards z
    {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // y turns z (forward) towards x (right)
    {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x before y
    {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z before x
    {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z before y
    {{0, 0, -90}, {1, 0, 0}, {0, -1, 0}}, // negative angles turn back
    {{0, 0, 450}, {1, 0, 0}, {0, 1, 0}},  // whole turns wrap
};

TEST(Quat, EulerAppliesZThenXThenY)
{
    for (const Turn& t : kTurns)
    {
        SCOPED_TRACE(testing::Message()
                     << "euler(" << t.euler.x << ", " << t.euler.y << ", " << t.euler.z << ")");
        expectNear(Quat::euler(t.euler) * t.input, t.expected);
    }
}

TEST(Quat, EulerAnglesRoundTripIntoZeroTo360)
{
    const Vec3 cases[] = {{0, 0, 0},  {30, 45, 60}, {10, 200, 350}, {-30, -45, -60},
                          {80, 0, 0}, {0, 359, 0},  {45, 180, 90},  {-89, 10, 20}};
    for (const Vec3& e : cases)
    {
        SCOPED_TRACE(testing::Message() << "euler(" << e.x << ", " << e.y << ", " << e.z << ")");
        const Quat q = Quat::euler(e);
        const Vec3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z})
        {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // The same rotation, whatever angles describe it.
        expectSameRotation(Quat::euler(back), q);
    }
    // Angles inside (-90, 90) for x come back as given, modulo 360.
    expectNear(Quat::euler(30, 45, 60).eulerAngles(), {30, 45, 60}, 1e-3f);
    expectNear(Quat::euler(-30, -45, -60).eulerAngles(), {330, 315, 300}, 1e-3f);
    expectNear(Quat::euler(0, 0, 180).eulerAngles(), {0, 0, 180}, 1e-3f);
}

TEST(Quat, GimbalLockStillGivesTheSameRotation)
{
    const Vec3 cases[] = {{90, 0, 0}, {90, 30, 0}, {90, 30, 20}, {-90, 10, 70}, {270, 200, 5}};
    for (const Vec3& e : cases)
    {
        SCOPED_TRACE(testing::Message() << "euler(" << e.x << ", " << e.y << ", " << e.z << ")");
        const Quat q = Quat::euler(e);
        const Vec3 back = q.eulerAngles();
        EXPECT_NEAR(back.z, 0.0f, kTol);
        expectSameRotation(Quat::euler(back), q);
    }
}

TEST(Quat, ProductInverseAndAngles)
{
    const Quat a = Quat::euler(10, 20, 30);
    const Quat b = Quat::angleAxis(40, {1, 1, 0});
    const Vec3 v{1, 2, 3};
    expectNear((a * b) * v, a * (b * v));
    expectNear(a.inverse() * (a * v), v);
    EXPECT_NEAR(angleBetween(Quat::identity(), Quat::euler(0, 0, 30)), 30.0f, 1e-3f);
    expectSameRotation(Quat::angleAxis(90, {0, 0, 5}), Quat::euler(0, 0, 90));
    EXPECT_EQ(Quat::angleAxis(45, {0, 0, 0}), Quat::identity());
    const Quat n = Quat{0, 0, 3, 4}.normalized();
    EXPECT_NEAR(n.z * n.z + n.w * n.w, 1.0f, kTol);
}

} // namespace
} // namespace pm
