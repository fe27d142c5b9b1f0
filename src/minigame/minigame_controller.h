// The catch-the-coins minigame's root component. Until the minigame itself is built, the
// root hides itself in its first frame, so a full fever bar shows "BONUS TIME!", empties
// and gives the taps back.
#pragma once

#include "core/z_singleton.h"

class MinigameController : public ZSingleton<MinigameController>
{
public:
    const char* typeName() const override { return "MinigameController"; }

protected:
    void update() override { gameObject().setActive(false); }
};
