// The back key on the egg screen: it closes the arcade or the shop first, never quits
// while the egg takes no taps or a panel or the minigame shows, and quits otherwise.
#include <gtest/gtest.h>

#include <functional>

#include "kd_egg_fixture.h"

namespace eggtest {
namespace {

using pm::Prefs;

class BackKey : public EggScreen
{};

TEST_F(BackKey, ClosesTheShopBeforeItQuits)
{
    build();
    scene->GameButtonCallback(0);
    engine.step();
    ASSERT_TRUE(shopPanel->activeSelf());
    pressBack();
    EXPECT_FALSE(shopPanel->activeSelf());
    EXPECT_FALSE(engine.quitRequested());
    pressBack();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BackKey, UsesTheConnectedClosersOfTheArcadeAndTheShop)
{
    build();
    bool arcadeOpen = true;
    int arcadeCloses = 0, shopCloses = 0;
    scene->links.arcadePanelEnabled = [&] { return arcadeOpen; };
    scene->links.closeArcade = [&] {
        ++arcadeCloses;
        arcadeOpen = false;
    };
    scene->links.closeShop = [&] {
        ++shopCloses;
        shopPanel->setActive(false);
    };
    shopPanel->setActive(true);

    pressBack(); // the arcade first, even with the shop open under it
    EXPECT_EQ(arcadeCloses, 1);
    EXPECT_EQ(shopCloses, 0);
    EXPECT_TRUE(shopPanel->activeSelf());
    pressBack();
    EXPECT_EQ(shopCloses, 1);
    EXPECT_FALSE(engine.quitRequested());
    pressBack();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BackKey, NeverQuitsWhileTheEggIsBusyOrAPanelShows)
{
    Prefs::SetInt(PrefKeys::EggLikes.text, 99);
    build();
    struct Situation
    {
        const char* name;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    const Situation situations[] = {
        {"taps disabled", [&] { egg->setCanCrack(false); }, [&] { egg->setCanCrack(true); }},
        {"unlock panel open", [&] { unlockPanel->setActive(true); }, [&] { unlockPanel->setActive(false); }},
        {"bonus-time banner",
         [&] {
             feverBar->setFillAmount(1.0f);
             engine.step();
         },
         [&] {
             // The minigame shows; its results button would hide it.
             runUntil([&] { return minigameRoot->activeSelf(); }, 10.0);
             minigameRoot->setActive(false);
             engine.step();
         }},
        {"hatching", [&] { tap(); }, [&] { runUntil([&] { return egg->canCrack(); }, 10.0); }},
    };
    for (const Situation& s : situations)
    {
        s.enter();
        pressBack();
        EXPECT_FALSE(engine.quitRequested()) << s.name;
        s.leave();
        ASSERT_TRUE(egg->canCrack()) << s.name;
    }
    pressBack();
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
} // namespace eggtest
