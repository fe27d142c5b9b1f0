// Angle help for the motion components: z angles read back in 0..360, so a swing to -30
// from 30 would otherwise run the long way round.
#pragma once

#include <cmath>

namespace ui_angles {

// `target` plus the whole turns that bring it within half a turn of `current` (degrees).
inline float nearestTurn(float current, float target)
{
    return target + 360.0f * std::round((current - target) / 360.0f);
}

} // namespace ui_angles
