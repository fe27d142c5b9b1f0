/*
 * Publishes a set of parameterless ZRewardsMgr methods in the operation table, pairing each name
 * with a member pointer that a shared lambda invokes on the current manager.
 */
#include "rewards/rewards_operations.h"

#include "rewards/z_rewards_mgr.h"

void addRewardsOperations(pm::OperationTable& table)
{
    const std::pair<const char*, void (ZRewardsMgr::*)()> ops[] = {
        {"ActionButton", &ZRewardsMgr::ActionButton}, {"ForceShowReward", &ZRewardsMgr::ForceShowReward},
        {"ShowReward", &ZRewardsMgr::ShowReward},     {"ShowRewardSuccess", &ZRewardsMgr::ShowRewardSuccess},
        {"ShowShop", &ZRewardsMgr::ShowShop},         {"ShowRewardedVideo", &ZRewardsMgr::ShowRewardedVideo},
    };
    for (const auto& entry : ops)
        table.add({"ZRewardsMgr",
                   entry.first,
                   {},
                   false,
                   [op = entry.second](const std::vector<pm::OperationValue>&) {
                       // Looked up at call time, because the manager can start or be destroyed
                       // after registration; with none present the operation returns false.
                       ZRewardsMgr* mgr = ZRewardsMgr::instance;
                       if (mgr) (mgr->*op)();
                       return mgr != nullptr;
                   }});
}
