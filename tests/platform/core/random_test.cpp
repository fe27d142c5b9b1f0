// Random numbers: whole-number ranges exclude the maximum, real ranges reach both ends,
// a seed fixes the whole sequence, and points inside the unit sphere and circle stay inside.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/random/random.h"

namespace pm {
namespace {

TEST(Random, IntRangeCoversMinToJustBelowMax)
{
    struct Case
    {
        int min, max;
    };
    const Case cases[] = {{0, 3}, {-2, 2}, {10, 11}, {-7, -4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "range(" << c.min << ", " << c.max << ")");
        Random r(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
        {
            const int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST(Random, IntRangeWithNoRoomGivesMinAndTheFullRangeWorks)
{
    Random r(7);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 4), 5);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i)
    {
        const int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeReachesBothEndsExactlyAndNeverLeavesThem)
{
    // Ranges whose width does not add back to the maximum exactly in floats.
    struct Case
    {
        float min, max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-0.3f, 0.9f}, {-1.0f, 0.3f}, {-2.5f, -0.1f}, {0.1f, 0.7f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "range(" << c.min << ", " << c.max << ")");
        // With this seed both ends of [0, 1] come up within the first million draws.
        Random r(129);
        bool low = false, high = false;
        for (int i = 0; i < 4'000'000 && !(low && high); ++i)
        {
            const float v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            low |= v == c.min;
            high |= v == c.max;
        }
        EXPECT_TRUE(low) << "min never drawn";
        EXPECT_TRUE(high) << "max never drawn";
    }
}

TEST(Random, SameSeedGivesTheSameSequence)
{
    auto draw = [](Random& r) {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i)
        {
            v.push_back(r.value());
            v.push_back(static_cast<float>(r.range(0, 1000)));
        }
        return v;
    };
    Random a(42), b(42), c(43);
    const std::vector<float> first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    a.seed(42);
    EXPECT_EQ(draw(a), first);
}

TEST(Random, PointsInsideTheUnitSphereAndCircleFillThem)
{
    Random r(3);
    float longest = 0;
    Vec3 lowest{1, 1, 1}, highest{-1, -1, -1};
    for (int i = 0; i < 20000; ++i)
    {
        const Vec3 p = r.insideUnitSphere();
        ASSERT_LE(p.sqrLength(), 1.0f);
        longest = std::max(longest, p.length());
        lowest = {std::min(lowest.x, p.x), std::min(lowest.y, p.y), std::min(lowest.z, p.z)};
        highest = {std::max(highest.x, p.x), std::max(highest.y, p.y), std::max(highest.z, p.z)};
        const Vec2 q = r.insideUnitCircle();
        ASSERT_LE(q.sqrLength(), 1.0f);
    }
    // Not squeezed into a corner or a shell.
    EXPECT_GT(longest, 0.99f);
    for (float v : {lowest.x, lowest.y, lowest.z})
        EXPECT_LT(v, -0.95f);
    for (float v : {highest.x, highest.y, highest.z})
        EXPECT_GT(v, 0.95f);
}

} // namespace
} // namespace pm
