// Easing curves: pure shapes on 0..1, kept apart from what they interpolate.
// The curve family and its direction are separate choices, as the game picks them.
#pragma once

namespace pm {

// The curve family; Linear ignores the direction.
enum class Ease
{
    Linear,
    Quad,
    Cubic,
    Quart,
    Quint,
    Expo,
    Bounce
};

// In accelerates from the start, Out decelerates into the end, InOut does both halves.
enum class EaseDir
{
    In,
    Out,
    InOut
};

// The eased fraction for t in 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float ease(Ease curve, EaseDir dir, float t);

} // namespace pm
