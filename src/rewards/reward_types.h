// The kinds of offer the reward button can carry.
#pragma once

#include <array>
#include <string_view>

enum class REWARD_TYPES
{
    SHOP = 0,
    SHARE = 1,
    RATEUS = 2,
    MOREGAMES = 3,
    WATCHVIDEO = 4,
    LIKEUS = 5,
    FOLLOWUS = 6,
    FOLLOW_TWITCH = 7,
    SUBSCRIBE = 8,
    LEADERBOARD = 9,
    CHANGEMODE = 10,
    DAILYREWARD = 11,
    FREECOINS = 12,
};

// Member names in value order, as designer data and logs spell them.
inline constexpr std::array<std::string_view, 13> kRewardTypeNames = {
    "SHOP",          "SHARE",     "RATEUS",      "MOREGAMES",  "WATCHVIDEO",  "LIKEUS",    "FOLLOWUS",
    "FOLLOW_TWITCH", "SUBSCRIBE", "LEADERBOARD", "CHANGEMODE", "DAILYREWARD", "FREECOINS",
};

constexpr std::string_view rewardTypeName(REWARD_TYPES type)
{
    return kRewardTypeNames[static_cast<std::size_t>(type)];
}
