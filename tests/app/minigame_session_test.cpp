// A bonus round of the real game from a fresh install, played only through the headless
// driver: taps fill the fever bar, "BONUS TIME!" shows, the minigame throws ten coins, the
// driver catches them where it sees them, the haul is paid, the results show it, the button
// goes back to the egg screen with an empty bar, and the next round is ten coins longer
// (and, caught by nobody, pays nothing).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "support/driver_session.h"

namespace {

using nlohmann::json;

class MinigameSession : public pm::test::DriverSession
{
protected:
    MinigameSession() : DriverSession(pm::test::SessionOptions("minigame_session"))
    {
        pm::Log::setConsoleLevel(pm::LogLevel::Error);
        pageThroughWelcome(); // a fresh install opens on the welcome tutorial
    }

    // The first component of that type on the object at `path`.
    json component(const std::string& path, const std::string& type)
    {
        const json found = DriverSession::component(get(path), type);
        if (found.empty()) ADD_FAILURE() << path << " has no " << type;
        return found;
    }
    std::string text(const std::string& path) { return component(path, "Text").value("text", ""); }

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

    // That tap also finds the wallet holding the first price: the unlock panel opens, its
    // button pays for the new item, and the shop it hands over to is closed again.
    run("wait 4.2\npress UnlockButton\nframes 2\nwait 8\nkey escape\nframes 2\n");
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
