// The video's likes bonus: a tenth of the likes, within 1,000 to 10,000, halves to even.
#include <gtest/gtest.h>

#include "rewards/z_rewards_mgr.h"

namespace {

TEST(VideoBonus, IsATenthOfTheLikesBoundedAndRoundedHalfToEven)
{
    const struct
    {
        int likes, bonus;
    } cases[] = {
        {-50, 1000},    {0, 1000},       {5000, 1000},    {10005, 1000}, // 1000.5 goes down to even
        {10015, 1002},                                                   // 1001.5 goes up to even
        {12345, 1234},  {12355, 1236},   {12344, 1234},   {12346, 1235},
        {99999, 10000}, {100000, 10000}, {250000, 10000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZRewardsMgr::videoBonus(c.likes), c.bonus) << c.likes;
}

} // namespace
