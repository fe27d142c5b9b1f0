// The process-wide pointers to scene components (the scene controller's `instance`, the
// managers' Instance()) after the scene they lived in is gone: a driver restart and a
// shutdown leave none pointing at freed memory. Run under AddressSanitizer (scripts/test.sh),
// a dangling one would also be reported where it is read.
#include <gtest/gtest.h>

#include <string>

#include "charshop/shop_scene.h"
#include "core/z_audio_mgr.h"
#include "core/z_camera_mgr.h"
#include "core/z_game_mgr.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "platform/scene/engine.h"
#include "rewards/z_rewards_mgr.h"
#include "support/consent_steps.h"
#include "support/driver_session.h"

namespace {

class RestartStatics : public pm::test::DriverSession
{
protected:
    RestartStatics() : DriverSession(pm::test::SessionOptions("restart_statics").withoutDataFolder()) {}

    static GameScene* controller() { return GameScene::instance; }
    // Each static points at the one live component of the running engine.
    void expectLive()
    {
        pm::Engine& e = m_app->engine();
        ASSERT_NE(controller(), nullptr);
        EXPECT_EQ(controller(), e.findObjectOfType<GameScene>());
        EXPECT_GE(GameScene::instance->m_currentCoins, 0); // read through it
        ASSERT_NE(ZAudioMgr::Instance(), nullptr);
        EXPECT_EQ(ZAudioMgr::Instance(), e.findObjectOfType<ZAudioMgr>());
        ASSERT_NE(ZObjectMgr::Instance(), nullptr);
        EXPECT_EQ(ZObjectMgr::Instance(), e.findObjectOfType<ZObjectMgr>());
        EXPECT_TRUE(ZObjectMgr::Instance()->gameObject().activeSelf());
        EXPECT_EQ(ZCameraMgr::instance.get(), e.findObjectOfType<ZCameraMgr>());
        ASSERT_NE(ZCameraMgr::instance.get(), nullptr);
        EXPECT_EQ(ZGameMgr::instance, e.findObjectOfType<ZGameMgr>());
        ASSERT_NE(ZGameMgr::instance, nullptr);
        EXPECT_EQ(ZRewardsMgr::instance, e.findObjectOfType<ZRewardsMgr>());
        ASSERT_NE(ZRewardsMgr::instance, nullptr);
        expectShopSceneNewOrUnpublished();
    }
    // The character shop scene is published once it shows; before that it may be unset.
    void expectShopSceneNewOrUnpublished()
    {
        pm::GameObject* root = m_app->engine().findIncludingInactive("CharShop");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(!ShopScene::instance.get() ||
                    ShopScene::instance.get() == root->getComponent<ShopScene>());
    }
    // Right after a restart that built the new game scene but ran no frame yet: each static is
    // the new scene's component (published on creation) or not yet published, never the old one.
    void expectNewOrUnpublished()
    {
        pm::Engine& e = m_app->engine();
        EXPECT_EQ(controller(), e.findObjectOfType<GameScene>());
        ASSERT_NE(controller(), nullptr);
        EXPECT_TRUE(!ZCameraMgr::instance.get() ||
                    ZCameraMgr::instance.get() == e.findObjectOfType<ZCameraMgr>());
        EXPECT_TRUE(!ZGameMgr::instance || ZGameMgr::instance == e.findObjectOfType<ZGameMgr>());
        EXPECT_TRUE(!ZRewardsMgr::instance || ZRewardsMgr::instance == e.findObjectOfType<ZRewardsMgr>());
        expectShopSceneNewOrUnpublished();
    }
    // Every static that points into a scene, once the scene is gone.
    static void expectNone()
    {
        EXPECT_EQ(controller(), nullptr);
        EXPECT_EQ(ZCameraMgr::instance.get(), nullptr);
        EXPECT_EQ(ZGameMgr::instance, nullptr);
        EXPECT_EQ(ZRewardsMgr::instance, nullptr);
        EXPECT_EQ(ShopScene::instance.get(), nullptr);
    }
};

TEST_F(RestartStatics, ARestartAndAShutdownLeaveNoneDangling)
{
    run(std::string(consent_steps::kAccept) + "frames 5\n");
    expectLive();
    // The character shop shown, so its scene's static points into the scene being torn down.
    run("call GameScene.ShowShop 1\nframes 3\n");
    ASSERT_NE(ShopScene::instance.get(), nullptr);
    expectLive();

    // Torn down and booted again: with the consent stored the start scene hands over to the
    // game scene at once, so what the statics show is the new scene or nothing.
    run("restart\n");
    expectNewOrUnpublished();
    run("frames 5\n");
    expectLive();

    // Twice in a row, with play in between, the same.
    run("tap 540 1130\nframes 3\nrestart\nframes 5\n");
    expectLive();

    m_app->shutdown();
    expectNone();
}

} // namespace
