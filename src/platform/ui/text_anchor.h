// Nine-way alignment, for label text and for the children of layout groups.
#pragma once

#include "platform/math/vec.h"

namespace pm {

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Fractions of the free space before the item: x from the left, y from the top (0, 0.5, 1).
constexpr Vec2 alignmentFraction(TextAnchor a)
{
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

} // namespace pm
