// The camera shake: five displaced frames, back on the sixth, and a restart mid-shake.
#include <gtest/gtest.h>

#include "core/z_camera_mgr.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/static_reset.h"
#include "platform/scene/transform.h"

namespace {

class CameraMgrTest : public ::testing::Test
{
protected:
    CameraMgrTest()
    {
        // The stored instance is static, so one left by an earlier test has to be cleared before
        // this camera is made.
        pm::resetStatics();
        pm::GameObject& cam = engine.createObject("Main Camera");
        cam.addComponent<pm::Camera>().setMain(true);
        // A position away from the origin, so that a camera put back to zero would not pass for
        // one put back home.
        cam.transform().setPosition({1, 2, -10});
        mgr = &cam.addComponent<ZCameraMgr>();
        engine.step(); // the first frame stores the instance
    }
    ~CameraMgrTest() override { pm::resetStatics(); }

    pm::Transform& cam() { return mgr->transform(); }

    pm::Engine engine;
    ZCameraMgr* mgr = nullptr;
};

TEST_F(CameraMgrTest, TheFirstFrameStoresTheInstanceAndItGoesWithTheCamera)
{
    EXPECT_EQ(ZCameraMgr::instance.get(), mgr);
    EXPECT_FALSE(mgr->Shaking);
    // Destroying the object also destroys the manager, so mgr dangles from here on and only the
    // static instance may be read.
    engine.destroyImmediate(mgr->gameObject());
    EXPECT_EQ(ZCameraMgr::instance.get(), nullptr);
}

TEST_F(CameraMgrTest, AShakeDisplacesFiveFramesAndPutsTheCameraBackOnTheSixth)
{
    const pm::Vec3 home = cam().position();
    const pm::Quat homeRot = cam().rotation();
    mgr->DoShake();
    EXPECT_TRUE(mgr->Shaking);
    for (int frame = 1; frame <= 5; ++frame)
    {
        engine.step();
        SCOPED_TRACE(frame);
        EXPECT_NE(cam().position(), home);
        EXPECT_TRUE(mgr->Shaking);
        // the jolt never strays farther than the intensity it was drawn with
        const float intensity = 0.05f - 0.01f * static_cast<float>(frame - 1);
        // Frame 1 may move the camera by up to 0.05 and frame 5 by up to 0.01. The small extra
        // allows for float rounding.
        EXPECT_LE((cam().position() - home).length(), intensity + 1e-6f);
    }
    // Five steps of 0.01 have used up the 0.05, but the shake still counts as running until the
    // next frame puts the camera back.
    EXPECT_LE(mgr->shakeIntensity(), 0.0f);
    engine.step();
    // Exact equality holds because the stored pose is put back, not worked out by undoing the
    // jolts.
    EXPECT_EQ(cam().position(), home);
    EXPECT_EQ(cam().rotation(), homeRot);
    EXPECT_FALSE(mgr->Shaking);
    engine.runFrames(3);
    EXPECT_EQ(cam().position(), home);
}

TEST_F(CameraMgrTest, AShakeDuringAShakeReturnsToTheDisplacedPose)
{
    mgr->DoShake();
    engine.runFrames(2);
    const pm::Vec3 displaced = cam().position();
    // The second call stores the pose the camera has at this moment, already off its place, so the
    // shake ends there and not at the first position.
    mgr->DoShake();
    EXPECT_EQ(mgr->originalPos(), displaced);
    // Five displaced frames and one that puts the camera back, counted afresh from the second
    // call.
    engine.runFrames(6);
    EXPECT_EQ(cam().position(), displaced);
    EXPECT_FALSE(mgr->Shaking);
}

} // namespace
