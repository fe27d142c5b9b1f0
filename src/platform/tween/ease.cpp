// The textbook (Penner) easing curves, in float.
#include "platform/tween/ease.h"

#include <cmath>

namespace pm {

namespace {

// `power` is at least 1; the loop multiplies power - 1 times, so 0.5 with power 3 gives 0.125.
float powerIn(float t, int power)
{
    float r = t;
    for (int i = 1; i < power; ++i)
        r *= t;
    return r;
}

float powerCurve(EaseDir dir, float t, int power)
{
    switch (dir)
    {
    case EaseDir::In:
        return powerIn(t, power);
    case EaseDir::Out:
        // Out is the In curve turned about the centre: for Quad at 0.25, 1 - 0.75 * 0.75 = 0.4375.
        return 1.0f - powerIn(1.0f - t, power);
    case EaseDir::InOut:
        // The factor 2^(power - 1) brings the first half to exactly 0.5 in the middle, where the
        // second half takes over: for Cubic, 4 * 0.125 = 0.5.
        if (t < 0.5f) return powerIn(2.0f, power - 1) * powerIn(t, power);
        return 1.0f - powerIn(-2.0f * t + 2.0f, power) / 2.0f;
    }
    return t;
}

float expoCurve(EaseDir dir, float t)
{
    // The plain formulas miss 0 and 1 by about 2^-10, so the ends are pinned.
    switch (dir)
    {
    case EaseDir::In:
        return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case EaseDir::Out:
        return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case EaseDir::InOut:
        if (t == 0.0f || t == 1.0f) return t;
        // Both halves give 0.5 at t = 0.5, since the exponent is 0 there, so the curve has no
        // jump.
        if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) / 2.0f;
        return (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    }
    return t;
}

float bounceOut(float t)
{
    // kN is kD squared, so the first arc reaches exactly 1 at t = 1 / kD. Changing one without the
    // other breaks the joins between the arcs.
    constexpr float kN = 7.5625f;
    constexpr float kD = 2.75f;
    if (t < 1.0f / kD) return kN * t * t;
    if (t < 2.0f / kD)
    {
        // Shifts t to the middle of this arc, where the curve is lowest at 0.75. At either end t
        // is 0.5 / kD off the middle, which adds 0.25 and meets the neighbouring arcs at 1.
        t -= 1.5f / kD;
        return kN * t * t + 0.75f;
    }
    if (t < 2.5f / kD)
    {
        t -= 2.25f / kD;
        return kN * t * t + 0.9375f;
    }
    // The last arc is centred on 2.625 / kD; at t = 1 it adds 0.015625 to 0.984375 and lands on 1.
    t -= 2.625f / kD;
    return kN * t * t + 0.984375f;
}

float bounceCurve(EaseDir dir, float t)
{
    switch (dir)
    {
    case EaseDir::In:
        return 1.0f - bounceOut(1.0f - t);
    case EaseDir::Out:
        return bounceOut(t);
    case EaseDir::InOut:
        // The first half is a half-size In bounce and the second a half-size Out bounce, joined at
        // 0.5. At t = 0.25 this gives (1 - 0.765625) / 2, about 0.117.
        if (t < 0.5f) return (1.0f - bounceOut(1.0f - 2.0f * t)) / 2.0f;
        return (1.0f + bounceOut(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

} // namespace

// t is not clamped here, so the caller must keep it within 0..1.
float ease(Ease curve, EaseDir dir, float t)
{
    switch (curve)
    {
    case Ease::Linear:
        return t;
    case Ease::Quad:
        return powerCurve(dir, t, 2);
    case Ease::Cubic:
        return powerCurve(dir, t, 3);
    case Ease::Quart:
        return powerCurve(dir, t, 4);
    case Ease::Quint:
        return powerCurve(dir, t, 5);
    case Ease::Expo:
        return expoCurve(dir, t);
    case Ease::Bounce:
        return bounceCurve(dir, t);
    }
    // Reached only by a value outside the enumerators, which then runs as linear.
    return t;
}

} // namespace pm
