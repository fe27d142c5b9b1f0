// The catch-the-coins minigame's root component.
#pragma once

#include "core/z_singleton.h"

class MinigameController : public ZSingleton<MinigameController>
{
public:
    const char* typeName() const override { return "MinigameController"; }
};
