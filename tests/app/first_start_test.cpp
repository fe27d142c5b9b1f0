// A fresh install through the headless driver, from an empty data folder: past the consent
// screen the welcome tutorial shows, its button pages through every frame and closes it, "TutorialDone" is
// stored, play time then counts (the like-coin falls after about four minutes of play and
// its coins pay the first unlock), and the next start skips the tutorial.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "content/data/game_data.h"
#include "gameplay/game_scene.h"
#include "platform/scene/engine.h"
#include "support/consent_steps.h"
#include "support/driver_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kWelcome = "TutorialCanvas/WelcomeScreen";
constexpr const char* kButton = "TutorialCanvas/WelcomeScreen/Card/Button";

class FirstStart : public pm::test::DriverSession
{
protected:
    FirstStart() : DriverSession(pm::test::SessionOptions("first_start").withoutDataFolder().failOnNotes()) {}

    json object(const std::string& path) { return get(path); }
    double now() { return m_app->engine().time().time(); }
};

TEST_F(FirstStart, TheTutorialPagesThroughThenPlayTimeDropsTheLikeCoin)
{
    const TutorialData tutorial = loadGameData(pm::test::shippedAssetsDir()).tutorial;
    const size_t pages = tutorial.m_TutorialFrames.size();
    ASSERT_GE(pages, 2u);

    run(consent_steps::kAccept); // the consent screen comes first
    EXPECT_EQ(object(kWelcome).at("activeSelf"), true);
    EXPECT_FALSE(prefs().contains("TutorialDone"));
    EXPECT_FALSE(GameScene::instance->isOnGameplayAndPlaying());

    run("wait 1.5\n"); // the card slides in
    for (size_t page = 0; page < pages; ++page)
    {
        SCOPED_TRACE(page);
        EXPECT_EQ(textOf(std::string(kWelcome) + "/Card/TutorialText"),
                  tutorial.m_TutorialFrames[page].m_tutorialText);
        EXPECT_EQ(textOf(std::string(kButton) + "/Caption"), page + 1 < pages ? "Next" : "Done");
        EXPECT_EQ(object(kWelcome).at("activeSelf"), true);
        run("press " + std::string(kButton) + "\nwait 0.7\n");
    }
    EXPECT_EQ(object(kWelcome).at("activeSelf"), false);
    EXPECT_EQ(prefs().at("TutorialDone"), 1);
    ASSERT_TRUE(GameScene::instance->isOnGameplayAndPlaying());

    // About four minutes of play later the like-coin drops in.
    const double closed = now();
    run("wait 230\n");
    EXPECT_EQ(m_app->engine().find("fallingCoinLikes"), nullptr) << "too early";
    while (!m_app->engine().find("fallingCoinLikes") && now() - closed < 300)
        m_app->engine().step();
    ASSERT_NE(m_app->engine().find("fallingCoinLikes"), nullptr);
    EXPECT_NEAR(now() - closed, 240.0, 2.0);

    // Its coins pay the first price: the unlock panel opens and its button unlocks the first item.
    run("tap-object fallingCoinLikes\nframes 2\nwait 4.2\npress UnlockButton\nframes 2\n");
    EXPECT_EQ(GameScene::instance->m_unlockedItemsCount, 1);

    // The next start skips the tutorial and play time counts from the first frames.
    run("restart\nframes 2\n");
    EXPECT_EQ(object(kWelcome).at("activeSelf"), false);
    EXPECT_TRUE(GameScene::instance->isOnGameplayAndPlaying());
}

} // namespace
