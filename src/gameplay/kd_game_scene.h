// The egg controller: the game scene's one per-mode hook. It owns the egg screen's
// gate, canCrack: while it is false the egg ignores taps.
#pragma once

#include "gameplay/fd_gamescene_instance.h"

class KD_GameScene : public pm::Behaviour<KD_GameScene, FDGamesceneInstance>
{
public:
    bool canCrack() const { return m_canCrack; }
    void setCanCrack(bool value) { m_canCrack = value; }

    void Gamescene_Update() override;
    void Gamescene_Setuplevel() override;

    const char* typeName() const override { return "KD_GameScene"; }

    bool m_canCrack = false;
};
