// Confetti over the unlock reveal: every child of this object is one piece. Each time the
// object is shown the pieces start again above its rectangle at random places, then fall,
// sway and spin, and go back to the top once they leave the bottom, for as long as it shows.
#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

class ConfettiRain : public pm::Behaviour<ConfettiRain>
{
public:
    float m_fallSpeedMin = 260; // canvas units a second
    float m_fallSpeedMax = 520;
    float m_swayWidth = 40;  // canvas units either side
    float m_spinSpeed = 240; // degrees a second, at most

    const char* typeName() const override { return "ConfettiRain"; }

protected:
    void onEnable() override;
    void update() override;

private:
    struct Piece
    {
        float x = 0, y = 0, speed = 0, phase = 0, spin = 0, angle = 0;
    };
    void place(Piece& piece, pm::Vec2 half, bool anywhere);

    std::vector<Piece> m_pieces;
};
