// The game-services manager: sign-in at the first frame of the game scene.
#pragma once

#include "core/z_singleton.h"

class ZPlatformCenterMgr : public ZSingleton<ZPlatformCenterMgr>
{
public:
    // Signs the local player in to the game-services platform.
    void Login() {}
    const char* typeName() const override { return "ZPlatformCenterMgr"; }
};
