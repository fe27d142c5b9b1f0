// The egg screen's like-coin falls by itself and returns to its pool below the screen.
#include <gtest/gtest.h>

#include "minigame/falling_coin_like_obj.h"

namespace {

TEST(FallingCoinLikeObj, FallsFourUnitsASecondAndIsGoneAtMinusSeven)
{
    pm::Engine engine;
    pm::GameObject& coin = engine.createObject("fallingCoinLikes");
    coin.addComponent<FallingCoinLikeObj>();
    coin.transform().setPosition({1.5f, 7, 0});
    engine.runFrames(60); // one second
    EXPECT_NEAR(coin.transform().position().y, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(coin.transform().position().x, 1.5f);
    EXPECT_TRUE(coin.activeSelf());

    // 14 units from the top take 3.5 s (210 frames): still falling just above -7, then off.
    engine.runFrames(148);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_GT(coin.transform().position().y, -7.0f);
    engine.runFrames(3);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_LE(coin.transform().position().y, -7.0f + 1e-4f);
}

} // namespace
