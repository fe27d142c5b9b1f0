// Designer record of one reward offer: its kind, blink colours and the availability
// value it sets when shown.
#pragma once

#include <string>

#include "platform/math/vec.h"
#include "rewards/reward_types.h"

struct ZRewardData
{
    REWARD_TYPES types = REWARD_TYPES::SHOP; // kind the record describes
    std::string displayName;                 // designer label
    std::string icon;                        // resource path of the offer's icon
    pm::Color baseColor;                     // first blink colour of the reward button
    pm::Color highlightColor;                // second blink colour
    int rewardValue = 0;                     // amount an offer may pay
    int timeInitial = 0;                     // availability value at the first offer
    int timeReccuring = 0;                   // availability value given when the offer is shown
};
