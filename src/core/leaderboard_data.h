// Per-mode leaderboard row: the mode's name, where its best value is stored and the
// leaderboard it is posted to.
#pragma once

#include <string>

#include "platform/math/vec.h"

struct LeaderboardData
{
    std::string name;               // display name of the mode
    std::string saveName;           // preferences key of the mode's best value
    std::string leaderboardIOS;     // leaderboard id on the other mobile platform (not read on Android)
    std::string leaderboardAndroid; // game-services leaderboard id the best value is posted to
    pm::Color m_ModeColor;          // the mode's colour

    pm::Color ModeColor() const { return m_ModeColor; }
};
