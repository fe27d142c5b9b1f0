// rewards.json: the reward manager's offer records, one per offer slot.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "rewards/z_reward_data.h"

// The rewards manager's designer records, as rewards.json holds them.
struct RewardTable
{
    ZRewardData m_rewardNewChar;
    ZRewardData m_rewardWatchVideo;
    ZRewardData m_rewardShare;
    ZRewardData m_rewardLikeUs;
    ZRewardData m_rewardFollowUs;
    ZRewardData m_rewardSubscribe;
    ZRewardData m_rewardFollowTwitch;
    ZRewardData m_rewardMoreGames;
    ZRewardData m_rewardRateUs;
    ZRewardData m_rewardLeaderboard;
    ZRewardData m_rewardShop;
    ZRewardData m_rewardChangeMode;
    ZRewardData m_rewardDaily; // the free-coins offer
    // Arcade games the desktop's sponsored screen shows spots for (icons "Plexa/Icons/<name>").
    std::vector<std::string> sponsoredGames;
};

void from_json(const nlohmann::json& json, REWARD_TYPES& type); // the member's name, "WATCHVIDEO"
void from_json(const nlohmann::json& json, ZRewardData& reward);

RewardTable loadRewards(std::string_view text, std::string_view fileName);
