// A bonus round of the real game from a fresh install, played only through the headless
// driver: taps fill the fever bar, "BONUS TIME!" shows, the minigame throws ten coins, the
// driver catches them where it sees them, the haul is paid, the results show it, the button
// goes back to the egg screen with an empty bar, and the next round is ten coins longer
// (and, caught by nobody, pays nothing).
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
#include "platform/log/log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class MinigameSession : public ::testing::Test
{
protected:
    MinigameSession()
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("pm_minigame_session_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        AppOptions options;
        options.dataDir = m_dir;
        const char* assets = std::getenv("PM_ASSETS");
        options.assetsDir = assets ? fs::path(assets) : fs::path("assets");
        m_app = std::make_unique<GameApp>(options);
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        std::string error;
        if (!m_app->boot(error))
            ADD_FAILURE() << "the game did not start: " << error;
        else
            run(pageThroughTutorial()); // a fresh install opens on the consent screen, then the welcome
                                        // tutorial
    }
    ~MinigameSession() override
    {
        m_app.reset();
        fs::remove_all(m_dir);
    }

    // Runs a driver script; the JSON lines it answered.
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
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) answers.push_back(json::parse(line));
        return answers;
    }
    json get(const std::string& path) { return run("get " + path + "\n").at(0).at("object"); }
    // The first component of that type on the object at `path`.
    json component(const std::string& path, const std::string& type)
    {
        const json object = get(path);
        for (const json& c : object.at("components"))
            if (c.at("type") == type) return c;
        ADD_FAILURE() << path << " has no " << type;
        return json::object();
    }
    std::string text(const std::string& path) { return component(path, "Text").value("text", ""); }
    json prefs() { return run("prefs\n").at(0).at("prefs"); }
    static std::string repeat(const std::string& lines, int times)
    {
        std::string s;
        for (int i = 0; i < times; ++i)
            s += lines;
        return s;
    }

    // The welcome tutorial's button pressed on every page until it closes.
    static std::string pageThroughTutorial()
    {
        return std::string(consent_steps::kAccept) + "frames 5\nwait 1.5\n" +
               repeat("press TutorialCanvas/WelcomeScreen/Card/Button\nwait 0.7\n", 4);
    }
    // Sixteen fingers on the egg at once, five times: the bar is full.
    static std::string fillFeverBar()
    {
        std::string burst = "touches";
        for (int i = 0; i < 16; ++i)
            burst += " " + std::to_string(300 + 30 * i) + " 1130";
        return repeat(burst + "\nframes 2\n", 5);
    }
    // Taps the first coin the driver sees falling, every few frames, for `seconds`.
    static std::string catchCoins(double seconds)
    {
        return repeat("tap-object FallingCoin\nframes 3\n", static_cast<int>(seconds * 20));
    }

    fs::path m_dir;
    std::unique_ptr<GameApp> m_app;
};

TEST_F(MinigameSession, AFullFeverBarPlaysARoundThatPaysItsHaulAndComesBack)
{
    run("frames 5\n" + fillFeverBar());
    EXPECT_EQ(component("Canvas/Post/FeverBar", "Image").at("fillAmount"), 1.0);
    EXPECT_EQ(text("Canvas/Banner"), "BONUS TIME!");
    EXPECT_TRUE(get("Canvas/Banner").at("active"));
    EXPECT_FALSE(get("World/MinigameRoot").at("activeSelf"));
    const int likes = std::stoi(text("Canvas/Post/LikesText"));

    // Three seconds of banner, then the sky, the status and the first coins.
    run("wait 3.1\n");
    EXPECT_TRUE(get("World/MinigameRoot").at("activeSelf"));
    EXPECT_FALSE(get("Canvas/Banner").at("activeSelf"));
    EXPECT_TRUE(get("MinigameCanvas").at("active"));
    EXPECT_EQ(text("MinigameCanvas/AmountText"), "0/10");
    EXPECT_FALSE(component("Canvas", "Canvas").at("enabled")); // the egg screen is covered

    // Every coin caught: ten of ten, paid, and the next round is twenty coins.
    run(catchCoins(20));
    EXPECT_EQ(text("MinigameCanvas/AmountText"), "10/10");
    EXPECT_EQ(text("MinigameCanvas/ResultsScreen/ResultsAmountText"), "10/10");
    EXPECT_TRUE(get("MinigameCanvas/ResultsScreen").at("active"));
    EXPECT_EQ(component("MinigameCanvas/ResultsScreen", "CanvasGroup").at("alpha"), 1.0);
    EXPECT_TRUE(component("MinigameCanvas/ResultsScreen/ResultsCoin", "ScaleEaseInOut").at("enabled"));
    json store = prefs();
    EXPECT_EQ(store.at("currentCoins"), 10);
    EXPECT_EQ(store.at("CatchCoinMinigameMax"), 20);
    EXPECT_EQ(store.at("EggLikes"), likes); // the round adds no likes

    // The button: back to the egg screen with an empty bar, and taps count again.
    run("press CollectButton\nframes 3\n");
    EXPECT_FALSE(get("World/MinigameRoot").at("activeSelf"));
    EXPECT_FALSE(get("MinigameCanvas").at("activeSelf"));
    EXPECT_EQ(component("Canvas/Post/FeverBar", "Image").at("fillAmount"), 0.0);
    EXPECT_TRUE(component("Canvas", "Canvas").at("enabled"));
    run("tap 540 1130\nframes 2\n");
    EXPECT_EQ(std::stoi(text("Canvas/Post/LikesText")), likes + 1);

    // That tap also finds the wallet holding the first price: the new item is paid for.
    run("wait 4\n");
    const int coins = prefs().at("currentCoins");
    EXPECT_LT(coins, 10);

    // A second round is twenty coins; catching none pays nothing and keeps twenty.
    run(fillFeverBar() + "wait 3.1\n");
    EXPECT_EQ(text("MinigameCanvas/AmountText"), "0/20");
    run("wait 25\n");
    EXPECT_EQ(text("MinigameCanvas/ResultsScreen/ResultsAmountText"), "0/20");
    EXPECT_FALSE(component("MinigameCanvas/ResultsScreen/ResultsCoin", "ScaleEaseInOut").at("enabled"));
    store = prefs();
    EXPECT_EQ(store.at("currentCoins"), coins);
    EXPECT_EQ(store.at("CatchCoinMinigameMax"), 20);
    run("press CollectButton\nframes 3\n");
    EXPECT_FALSE(get("World/MinigameRoot").at("activeSelf"));
}

} // namespace
