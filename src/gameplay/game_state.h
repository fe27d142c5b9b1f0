// The scene template's states. The egg game itself stays in IDLE: whether the egg
// takes taps is the egg controller's canCrack flag.
#pragma once

#include <cstdint>

enum class GAME_STATE : int32_t
{
    START = 0,
    IDLE = 1,
    SHOP = 2,
    AIMING = 3,
    SHOOT = 4,
    RESULTS = 5,
};
