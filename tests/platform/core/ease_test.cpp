// Easing curves against the textbook formulas, written out again here in double so a
// slip in either copy shows up, plus the exact ends that let tweens land on their values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/ease.h"

namespace pm {
namespace {

// Reference for the power curves, with p from 2 to 5 in the table below. The other two directions
// are built from the same power.
double powIn(double t, double p)
{
    return std::pow(t, p);
}
// The In curve turned around both axes, 1 - in(1 - t). For t = 0.25 and p = 2 that is 1 - 0.5625 =
// 0.4375.
double powOut(double t, double p)
{
    return 1.0 - std::pow(1.0 - t, p);
}
// Two half-size curves that meet at 0.5. The factor 2^(p-1) makes them join: for p = 3 the first
// gives 4 * 0.125 = 0.5 at the middle, and the second 1 - 1/2 = 0.5.
double powInOut(double t, double p)
{
    return t < 0.5 ? std::pow(2.0, p - 1.0) * std::pow(t, p) : 1.0 - std::pow(-2.0 * t + 2.0, p) / 2.0;
}

// Four parabolas side by side. Each one after the first is lifted so that it touches 1 at both of
// its edges, with low points at 0.75, 0.9375 and 0.984375.
double bounceOutRef(double x)
{
    // This is d1 squared, which is what brings the first parabola to exactly 1 at x = 1/d1, where
    // the next one takes over.
    const double n1 = 7.5625;
    const double d1 = 2.75;
    if (x < 1.0 / d1) return n1 * x * x;
    if (x < 2.0 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

struct CurveCase
{
    const char* name;
    Ease curve;
    EaseDir dir;
    std::function<double(double)> formula;
};

// The tests below all walk this table, so a curve or direction is checked just when it has a row
// here.
std::vector<CurveCase> allCurves()
{
    return {
        {"Linear In", Ease::Linear, EaseDir::In, [](double t) { return t; }},
        {"Linear Out", Ease::Linear, EaseDir::Out, [](double t) { return t; }},
        {"Linear InOut", Ease::Linear, EaseDir::InOut, [](double t) { return t; }},
        {"Quad In", Ease::Quad, EaseDir::In, [](double t) { return powIn(t, 2); }},
        {"Quad Out", Ease::Quad, EaseDir::Out, [](double t) { return powOut(t, 2); }},
        {"Quad InOut", Ease::Quad, EaseDir::InOut, [](double t) { return powInOut(t, 2); }},
        {"Cubic In", Ease::Cubic, EaseDir::In, [](double t) { return powIn(t, 3); }},
        {"Cubic Out", Ease::Cubic, EaseDir::Out, [](double t) { return powOut(t, 3); }},
        {"Cubic InOut", Ease::Cubic, EaseDir::InOut, [](double t) { return powInOut(t, 3); }},
        {"Quart In", Ease::Quart, EaseDir::In, [](double t) { return powIn(t, 4); }},
        {"Quart Out", Ease::Quart, EaseDir::Out, [](double t) { return powOut(t, 4); }},
        {"Quart InOut", Ease::Quart, EaseDir::InOut, [](double t) { return powInOut(t, 4); }},
        {"Quint In", Ease::Quint, EaseDir::In, [](double t) { return powIn(t, 5); }},
        {"Quint Out", Ease::Quint, EaseDir::Out, [](double t) { return powOut(t, 5); }},
        {"Quint InOut", Ease::Quint, EaseDir::InOut, [](double t) { return powInOut(t, 5); }},
        {"Expo In", Ease::Expo, EaseDir::In,
         [](double t) { return t == 0 ? 0.0 : std::pow(2.0, 10 * t - 10); }},
        {"Expo Out", Ease::Expo, EaseDir::Out,
         [](double t) { return t == 1 ? 1.0 : 1.0 - std::pow(2.0, -10 * t); }},
        {"Expo InOut", Ease::Expo, EaseDir::InOut,
         [](double t) {
             // The exponential never quite reaches its ends: at t = 0 it would give 2^-10 / 2,
             // about 0.0005, far more than the tolerance allows.
             if (t == 0 || t == 1) return t;
             return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
         }},
        {"Bounce In", Ease::Bounce, EaseDir::In, [](double t) { return 1.0 - bounceOutRef(1.0 - t); }},
        {"Bounce Out", Ease::Bounce, EaseDir::Out, [](double t) { return bounceOutRef(t); }},
        {"Bounce InOut", Ease::Bounce, EaseDir::InOut,
         [](double t) {
             // A mirrored bounce squeezed into the first half and a plain one into the second;
             // both give 0.5 at the middle.
             return t < 0.5 ? (1 - bounceOutRef(1 - 2 * t)) / 2 : (1 + bounceOutRef(2 * t - 1)) / 2;
         }},
    };
}

// Float evaluation of these curves stays within a few float steps of the double formula.
constexpr double kTolerance = 2e-6;

TEST(Ease, EveryCurveMatchesItsFormulaAtTheQuarterPoints)
{
    for (const CurveCase& c : allCurves())
    {
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        {
            // The formula gets the same float widened to double, so a difference comes from the
            // curve and not from a differently rounded t.
            EXPECT_NEAR(ease(c.curve, c.dir, t), c.formula(static_cast<double>(t)), kTolerance)
                << c.name << " at t=" << t;
        }
    }
}

// The quarter points miss most pieces of the piecewise curves; a fine sweep crosses them all.
TEST(Ease, EveryCurveMatchesItsFormulaAcrossTheRange)
{
    for (const CurveCase& c : allCurves())
    {
        // Steps of 0.005 put 10 samples even into the narrowest piece, the last bounce of Bounce
        // InOut, which starts near 0.955.
        for (int i = 0; i <= 200; ++i)
        {
            const float t = static_cast<float>(i) / 200.0f;
            EXPECT_NEAR(ease(c.curve, c.dir, t), c.formula(static_cast<double>(t)), kTolerance)
                << c.name << " at t=" << t;
        }
    }
}

// Tweens rest on these ends, so they must be exact, not merely close.
TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne)
{
    for (const CurveCase& c : allCurves())
    {
        // Compared without a tolerance: a curve ending at 0.999999 would pass the sweeps above and
        // still leave a tween off its value.
        EXPECT_EQ(ease(c.curve, c.dir, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(ease(c.curve, c.dir, 1.0f), 1.0f) << c.name;
    }
}

} // namespace
} // namespace pm
