// A fresh install through the headless driver, from an empty data folder: past the consent
// screen the welcome tutorial shows, its button pages through every frame and closes it, "TutorialDone" is
// stored, play time then counts (the like-coin falls after about four minutes of play and
// its coins pay the first unlock), and the next start skips the tutorial.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/consent_steps.h"
#include "app/driver/runner.h"
#include "app/driver/script.h"
#include "app/game_app.h"
#include "content/data/game_data.h"
#include "gameplay/game_scene.h"
#include "platform/scene/engine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const bool kEnglishGrouping = (setenv("LC_ALL", "C", 1), true);

constexpr const char* kWelcome = "TutorialCanvas/WelcomeScreen";
constexpr const char* kButton = "TutorialCanvas/WelcomeScreen/Card/Button";

fs::path assetsDir()
{
    const char* dir = std::getenv("PM_ASSETS");
    return dir ? fs::path(dir) : fs::path("assets");
}

class FirstStart : public ::testing::Test
{
protected:
    FirstStart()
    {
        (void)kEnglishGrouping;
        m_dir = fs::temp_directory_path() / ("pm_first_start_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        AppOptions options;
        options.dataDir = m_dir / "data"; // not there yet: a fresh install
        options.assetsDir = assetsDir();
        m_app = std::make_unique<GameApp>(options);
        std::string error;
        if (!m_app->boot(error)) ADD_FAILURE() << "the game did not start: " << error;
    }
    ~FirstStart() override
    {
        m_app.reset();
        fs::remove_all(m_dir);
    }

    std::vector<json> run(const std::string& text)
    {
        const pm::driver::ParseResult parsed = pm::driver::parseScript(text);
        if (parsed.error)
        {
            ADD_FAILURE() << "script line " << parsed.error->line << ": " << parsed.error->message;
            return {};
        }
        std::ostringstream out, err;
        pm::driver::Runner runner(*m_app, out, err);
        EXPECT_EQ(runner.run(parsed.script), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) answers.push_back(json::parse(line));
        return answers;
    }
    json object(const std::string& path) { return run("get " + path + "\n").at(0).at("object"); }
    std::string textOf(const std::string& path)
    {
        const json answer = object(path);
        for (const json& c : answer.at("components"))
            if (c.at("type") == "Text") return c.at("text");
        ADD_FAILURE() << path << " shows no text";
        return {};
    }
    json prefs() { return run("prefs\n").at(0).at("prefs"); }
    double now() { return m_app->engine().time().time(); }

    fs::path m_dir;
    std::unique_ptr<GameApp> m_app;
};

TEST_F(FirstStart, TheTutorialPagesThroughThenPlayTimeDropsTheLikeCoin)
{
    const TutorialData tutorial = loadGameData(assetsDir()).tutorial;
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

    // Its coins pay the first price: the first item unlocks.
    run("tap-object fallingCoinLikes\nframes 2\nwait 4\n");
    EXPECT_EQ(GameScene::instance->m_unlockedItemsCount, 1);

    // The next start skips the tutorial and play time counts from the first frames.
    run("restart\nframes 2\n");
    EXPECT_EQ(object(kWelcome).at("activeSelf"), false);
    EXPECT_TRUE(GameScene::instance->isOnGameplayAndPlaying());
}

} // namespace
