// The simulated player on the real game from an empty data folder: it gets past the first
// start through the consent screen's box and button and the welcome tutorial's button, its taps hatch the
// eggs and its log agrees with the store, the same seed plays the same game, the fever bar fills only for a
// player with several-finger frenzies, and player settings are checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot/bot.h"
#include "app/bot/pacing_report.h"
#include "app/bot/player_model.h"
#include "app/game_app.h"
#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;
using pm::bot::Bot;
using pm::bot::Event;
using pm::bot::EventKind;
using pm::bot::PlayerModel;

fs::path assetsDir()
{
    const char* dir = std::getenv("PM_ASSETS");
    return dir ? fs::path(dir) : fs::path("assets");
}

PlayerModel model(const std::string& spec)
{
    std::string error;
    const std::optional<PlayerModel> m = pm::bot::parseModel(spec, error);
    EXPECT_TRUE(m) << spec << ": " << error;
    return m.value_or(PlayerModel{});
}

// One player's run from a fresh install; the store as it ended.
struct Played
{
    std::vector<Event> events;
    pm::bot::WalletFlow wallet;
    std::vector<pm::bot::Sample> samples;
    int storedLikes = 0, storedLevel = 0, storedCoins = 0, tutorialDone = 0, privacyOk = 0;
};

Played play(const PlayerModel& m, double seconds, uint64_t seed = 1)
{
    static int runs = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("pm_bot_test_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
    fs::remove_all(dir);
    AppOptions options;
    options.dataDir = dir;
    options.assetsDir = assetsDir();
    options.seed = seed;
    Played p;
    {
        GameApp app(options);
        std::string error;
        if (!app.boot(error))
        {
            ADD_FAILURE() << error;
            return p;
        }
        Bot bot(app, m, seed);
        EXPECT_TRUE(bot.play(seconds, error)) << error;
        p.events = bot.events();
        p.wallet = bot.wallet();
        p.samples = bot.samples();
        p.storedLikes = pm::Prefs::GetInt(PrefKeys::EggLikes.text);
        p.storedLevel = pm::Prefs::GetInt(PrefKeys::CurrentLevel.text);
        p.storedCoins = pm::Prefs::GetInt(PrefKeys::currentCoins.text);
        p.tutorialDone = pm::Prefs::GetInt(PrefKeys::TutorialDone.text);
        p.privacyOk = pm::Prefs::GetInt(PrefKeys::PrivacyOk.text);
    }
    fs::remove_all(dir);
    return p;
}

std::vector<const Event*> all(const Played& p, EventKind kind)
{
    std::vector<const Event*> out;
    for (const Event& e : p.events)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

TEST(Bot, PlaysAFreshInstallPastTheTutorialAndItsLogAgreesWithTheStore)
{
    // One session of ten minutes, every video taken, no bursts or pauses: 4 taps a second.
    const Played p =
        play(model("regular:burstChance=0,steadySeconds=3600,watchVideos=1,sessionMinutes=60"), 600);
    EXPECT_EQ(p.tutorialDone, 1);
    EXPECT_EQ(p.privacyOk, 1);
    const auto firstTaps = all(p, EventKind::FirstStartDone);
    ASSERT_EQ(firstTaps.size(), 1u);
    EXPECT_LT(firstTaps[0]->playTime, 20.0) << "the consent and the tutorial's pages take a few presses";

    // The first egg needs 250 likes: a minute of taps at 4 a second after the tutorial.
    const auto hatched = all(p, EventKind::EggHatched);
    ASSERT_GE(hatched.size(), 2u);
    EXPECT_EQ(hatched[0]->value, 1);
    EXPECT_NEAR(hatched[0]->playTime - firstTaps[0]->playTime, 250 / 4.0, 8.0);
    EXPECT_EQ(p.storedLevel, static_cast<int>(hatched.size()) + 1);

    // The video offer comes after four minutes of play, hatchings not counted (8.6 s each),
    // and a button's reaction time later it plays, unless the first like-coin's unlock
    // (banner, panel, shop: about fifteen seconds) comes first; it pays 100 coins, which pay
    // for unlocks.
    const auto videos = all(p, EventKind::VideoWatched);
    ASSERT_GE(videos.size(), 1u);
    int hatchedBefore = 0;
    for (const Event* e : hatched)
        hatchedBefore += e->playTime < videos[0]->playTime;
    const double offered = firstTaps[0]->playTime + 240.0 + 8.6 * hatchedBefore;
    EXPECT_GT(videos[0]->playTime, offered);
    EXPECT_LT(videos[0]->playTime, offered + 20.0);
    EXPECT_EQ(p.wallet.fromVideos, 100 * static_cast<int>(videos.size()));
    EXPECT_FALSE(all(p, EventKind::Unlock).empty());
    EXPECT_TRUE(all(p, EventKind::Stuck).empty());

    // The wallet's flow adds up to what the store holds.
    EXPECT_EQ(p.wallet.fromLikeCoins + p.wallet.fromMinigames + p.wallet.fromVideos - p.wallet.spent,
              p.storedCoins);
    EXPECT_LE(p.samples.back().likes, p.storedLikes);
}

TEST(Bot, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother)
{
    const PlayerModel m = model("keen:sessionMinutes=2");
    auto log = [](const Played& p) {
        std::string s;
        for (const Event& e : p.events)
            s += std::string(pm::bot::eventName(e.kind)) + " " + std::to_string(e.playTime) + " " +
                 std::to_string(e.value) + " " + std::to_string(e.coins) + "\n";
        return s;
    };
    const std::string a = log(play(m, 300, 4)), b = log(play(m, 300, 4)), c = log(play(m, 300, 5));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a.find("session"), a.rfind("session"))
        << "two-minute sessions: the game closed and opened again";
}

TEST(Bot, OnlyFrenziedTappingFillsTheFeverBarAndTheMinigamePaysItsCatches)
{
    // Steady taps well below the drain never fill the bar.
    const Played slow = play(model("regular:tapRate=8,burstChance=0,steadySeconds=3600,watchVideos=0"), 240);
    float peak = 0;
    for (const auto& s : slow.samples)
        peak = std::max(peak, s.feverPeak);
    EXPECT_LT(peak, 0.2f);
    EXPECT_TRUE(all(slow, EventKind::MinigameStart).empty());

    // 25 taps a second fill it in under fifteen seconds; the haul lands in the wallet.
    const Played keen =
        play(model("keen:tapRate=25,burstChance=0,steadySeconds=3600,watchVideos=0,minigameCatch=1"), 150);
    const auto starts = all(keen, EventKind::MinigameStart);
    const auto ends = all(keen, EventKind::MinigameEnd);
    ASSERT_GE(starts.size(), 1u);
    ASSERT_GE(ends.size(), 1u);
    // A hatching empties the bar: from the end of the last one (8.6 s) under fifteen seconds
    // of taps fill it, and the banner shows for three more.
    double tapsFrom = all(keen, EventKind::FirstStartDone).at(0)->playTime;
    for (const Event* e : all(keen, EventKind::EggHatched))
        if (e->playTime < starts[0]->playTime) tapsFrom = std::max(tapsFrom, e->playTime + 8.6);
    EXPECT_LT(starts[0]->playTime - tapsFrom, 15.0 + 3.0);
    EXPECT_EQ(ends[0]->amount, 10) << "the first minigame throws ten coins";
    EXPECT_GE(ends[0]->value, 8) << "a player who goes for every coin catches nearly all";
    int paid = 0;
    for (const Event* e : ends)
        paid += std::stoi(e->text);
    EXPECT_EQ(paid, keen.wallet.fromMinigames);
}

TEST(Bot, PlayerSettingsAreChecked)
{
    struct Case
    {
        const char* spec;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        {"casual", ""},
        {"keen:tapRate=9,watchVideos=1", ""},
        {"lazy", "unknown player 'lazy'"},
        {"regular:speed=3", "unknown player setting 'speed=3'"},
        {"regular:tapRate", "unknown player setting 'tapRate'"},
        {"regular:tapRate=fast", "tapRate takes a number from 0 to 40, got 'fast'"},
        {"regular:watchVideos=2", "watchVideos takes a number from 0 to 1, got '2'"},
        {"regular:tapRate=0,burstRate=0", "the player never taps"},
        {"regular:name=steady-4", ""},
        {"regular:name=a b", "player setting name takes letters, digits"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spec);
        std::string error;
        const auto m = pm::bot::parseModel(c.spec, error);
        if (*c.error == 0)
            EXPECT_TRUE(m) << error;
        else
        {
            EXPECT_FALSE(m);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::string error;
    const auto m = pm::bot::parseModel("keen:tapRate=9", error);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tapRate, 9.0);
    EXPECT_EQ(m->burstRate, pm::bot::stockModels().back().burstRate); // the rest stays keen
}

} // namespace
