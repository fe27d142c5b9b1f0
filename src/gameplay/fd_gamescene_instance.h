// Per-mode hook of the game scene: the scene controller forwards the frame tick and the
// level set-up to the current hook. Every operation does nothing here.
#pragma once

#include "platform/scene/component.h"

class FDGamesceneInstance : public pm::Behaviour<FDGamesceneInstance>
{
public:
    virtual void Gamescene_Update() {}
    virtual void Gamescene_ButtonDown() {}
    virtual void Gamescene_ButtonUp() {}
    virtual void Gamescene_Die() {}
    virtual void Gamescene_Score() {}
    virtual void Gamescene_Setuplevel() {}
    virtual void Gamescene_Unloadlevel() {}
};
