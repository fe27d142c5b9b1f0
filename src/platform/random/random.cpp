// xoshiro256** behind the engine's range rules: the same seed gives the same
// sequence on every platform, which std:: distributions do not promise.
#include "platform/random/random.h"

#include <algorithm>

namespace pm {

namespace {
uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

uint64_t splitmix(uint64_t& s)
{
    uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
} // namespace

Random::Random(uint64_t s)
{
    seed(s);
}

void Random::seed(uint64_t s)
{
    for (auto& word : m_state)
        word = splitmix(s);
}

uint32_t Random::nextU32()
{
    const uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return static_cast<uint32_t>(result >> 32);
}

int Random::range(int min, int max)
{
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do
        r = nextU32();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value()
{
    // 24 bits give every float step of [0, 1], and 1 itself.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max)
{
    // min + (max - min) * 1 can round past max, or short of it: pin the top end, clamp the rest.
    const float t = value();
    if (t >= 1.0f) return max;
    return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

Vec3 Random::insideUnitSphere()
{
    for (;;)
    {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle()
{
    for (;;)
    {
        const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

} // namespace pm
