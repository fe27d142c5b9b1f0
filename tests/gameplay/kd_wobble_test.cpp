// The egg's wobble after a tap: a small tilt that settles back upright the short way,
// whichever side it tilted to.
#include <gtest/gtest.h>

#include <cmath>

#include "kd_egg_fixture.h"

namespace eggtest {
namespace {

class EggWobble : public EggScreen
{};

// Degrees away from upright, in 0..180.
float tiltOf(const pm::Transform& t)
{
    const float z = t.localEulerAngles().z;
    return std::fabs(z > 180.0f ? z - 360.0f : z);
}

TEST_F(EggWobble, ATiltNeverSwingsPastItsStartAndEndsUpright)
{
    build({.requiredLikes = {5000, 9000}});
    const pm::Transform& eggTransform = *egg->m_eggTransform;
    for (int tapIndex = 0; tapIndex < 20; ++tapIndex) // both tilt directions come up
    {
        tap();
        float worst = 0;
        for (int frame = 0; frame < 40; ++frame)
        {
            worst = std::max(worst, tiltOf(eggTransform));
            engine.step();
        }
        EXPECT_LE(worst, 5.0f + 1e-3f) << "tap " << tapIndex;
        EXPECT_LE(tiltOf(eggTransform), 1e-3f) << "tap " << tapIndex;
    }
}

} // namespace
} // namespace eggtest
