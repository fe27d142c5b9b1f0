// A coin of the catch-the-coins minigame: it falls at the speed it was thrown with and, once
// below the screen, leaves the minigame's flight list as missed and goes back to its pool.
#pragma once

#include "platform/scene/component.h"

class FallingCoinMinigameObj : public pm::Behaviour<FallingCoinMinigameObj>
{
public:
    // Below this height a coin has fallen out of the screen.
    static constexpr float kFallenBelow = -8.0f;

    // Sets the fall speed in world units per second.
    void InitiateFallingCoin(float speed) { m_fallSpeed = speed; }
    float fallSpeed() const { return m_fallSpeed; }

    const char* typeName() const override { return "FallingCoinMinigameObj"; }

protected:
    void update() override;

private:
    float m_fallSpeed = 0;
};
