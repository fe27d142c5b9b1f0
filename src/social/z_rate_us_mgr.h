// The rate manager: opens the game's store listing. The game manager enables it at start;
// the rewards manager's rate offer calls it.
#pragma once

#include "core/z_singleton.h"

class ZRateUsMgr : public ZSingleton<ZRateUsMgr>
{
public:
    // The "rateus" key, read on the first frame.
    int isRateUs = 0;

    void RateUs();

    const char* typeName() const override { return "ZRateUsMgr"; }

protected:
    void start() override;
};
