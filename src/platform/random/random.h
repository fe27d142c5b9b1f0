// Seedable uniform random numbers with the engine's range rules:
// whole numbers in [min, max), reals in [min, max] with both ends included.
#pragma once

#include <cstdint>

#include "platform/math/vec.h"

namespace pm {

class Random
{
public:
    explicit Random(uint64_t seed = 0x5eed);

    void seed(uint64_t seed);
    // Uniform in [min, max); returns min when max <= min.
    int range(int min, int max);
    // Uniform in [min, max], both ends reachable.
    float range(float min, float max);
    // Uniform in [0, 1].
    float value();
    // A point uniformly distributed inside the unit sphere.
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();
    uint32_t nextU32();

private:
    uint64_t m_state[4];
};

} // namespace pm
