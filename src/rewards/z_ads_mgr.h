// The ads manager: enabled by the scene controller and the game manager at start-up.
// Rewarded videos come with the rewards.
#pragma once

#include "core/z_singleton.h"

class ZAdsMgr : public ZSingleton<ZAdsMgr>
{
public:
    const char* typeName() const override { return "ZAdsMgr"; }
};
