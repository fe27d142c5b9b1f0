// The game-services identifiers of this game.
#pragma once

namespace Quendle {

struct GPGSIds
{
    // The leaderboard of the likes count.
    static constexpr const char* leaderboard_high_scores = "CgkIpl3mWq8bEAIQAQ";
};

} // namespace Quendle
