// The rewards manager's operations that controls and scripts call by name.
#pragma once

#include "platform/scene/operations.h"

// "ZRewardsMgr.<operation>": the reward button's action and the offers it shows.
void addRewardsOperations(pm::OperationTable& table);
