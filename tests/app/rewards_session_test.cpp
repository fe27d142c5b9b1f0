// Sessions of the real game through the headless driver for what runs beside the taps: the
// minute's leaderboard post, the watch-video offer and its payout, the reminders on leaving
// and the connectivity flag. Every session starts from an empty data folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "core/pref_keys.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/services/desktop_video_ads.h"
#include "platform/services/fake_analytics_sink.h"
#include "platform/services/fake_http_client.h"
#include "platform/ui/button.h"
#include "rewards/z_ads_mgr.h"
#include "rewards/z_rewards_mgr.h"
#include "social/z_platform_center_mgr.h"
#include "support/consent_steps.h"
#include "support/driver_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kButton = "Canvas/WatchVideoButton";

// Scripts given to run() drive the game, posted() tells what reached the fake services, and the
// game's own objects are read or nudged directly in between. State carries over from one run() to
// the next within a test until a "restart" builds a new scene.
class RewardsSession : public pm::test::DriverSession
{
protected:
    RewardsSession() : DriverSession(pm::test::SessionOptions("rewards_session").failOnNotes()) {}

    // The lists grow for as long as a game runs and begin again with a restart, so a test that
    // restarts for each case counts from zero each time.
    json posted() { return run("posted\n").at(0).at("posted"); }
    json object(const std::string& path) { return get(path); }
    bool shown(const std::string& path) { return activeOf(path); }

    // The welcome tutorial ends as the player ends it: its button pressed until the screen goes.
    void finishWelcome()
    {
        pageThroughWelcome();
        ASSERT_TRUE(pm::Prefs::HasKey(PrefKeys::TutorialDone.text));
    }
    // A player who finished the tutorial before, with this many likes.
    void returningPlayer(int likes)
    {
        // The likes go into the store and the restart makes the game load them, so the egg starts
        // with them as it would for a real player. The frames before that give a running game
        // whose store can be written.
        run("frames 2\n");
        consent_steps::seedLaterStart();
        pm::Prefs::SetInt(PrefKeys::EggLikes.text, likes);
        run("restart\nframes 5\n");
    }

    // Looked up on every call, because a restart replaces the scene and a kept reference would
    // point at the old one.
    GameScene& scene() { return *GameScene::instance; }
    KD_GameScene& egg() { return *scene().eggController(); }
    // Reads the store and not the scene, so a payout counts here once it is saved.
    int coins() { return pm::Prefs::GetInt(PrefKeys::currentCoins.text); }
};

TEST_F(RewardsSession, AFirstStartPostsEveryMinuteAndOffersTheVideoOnlyAfterFourMinutesOfPlay)
{
    // The welcome screen is up: play time does not pass, but the leaderboard hears every minute.
    run(std::string(consent_steps::kAccept) + "wait 300.5\n");
    EXPECT_TRUE(shown("TutorialCanvas/WelcomeScreen"));
    EXPECT_FALSE(shown(kButton));
    json scores = posted().at("scores");
    // One post a minute, at 60, 120, 180, 240 and 300 s; the extra half second makes sure the
    // fifth is in.
    ASSERT_EQ(scores.size(), 5u);
    for (const json& s : scores)
        EXPECT_EQ(s.at("leaderboard"), "CgkIpl3mWq8bEAIQAQ");

    finishWelcome();
    // Two frame waits per counted frame: 120 of countdown is about 240 s of play.
    ASSERT_TRUE(scene().isOnGameplayAndPlaying());
    // 236 s is just short of the 240 and the next 6 s go just past it, so the two checks close in
    // on the moment from both sides.
    run("wait 236\n");
    EXPECT_FALSE(shown(kButton));
    run("wait 6\n");
    ASSERT_TRUE(shown(kButton));
    EXPECT_EQ(egg().canCrack(), true);
    // It slides in from the left and rests at the centre.
    run("wait 1\n");
    // Pictures are taken when PM_SHOT_DIR is set; no check depends on them.
    if (const char* shot = std::getenv("PM_SHOT_DIR"))
        run("screenshot " + std::string(shot) + "/offer.png\n");
    EXPECT_FLOAT_EQ(object(kButton).at("localPosition").at(0).get<float>(), 0.0f);

    // Untouched, the offer goes after its minute (it came 2 to 3 s before the check above).
    run("wait 55\n");
    // The offer is 57 to 59 s old here, just under its minute; five seconds later it is past it.
    EXPECT_TRUE(shown(kButton));
    run("wait 5\n");
    EXPECT_FALSE(shown(kButton));
    // The waits add up to about 603 s, which makes ten posts. Paging through the welcome screen
    // takes time as well, so this is a lower bound.
    EXPECT_GE(posted().at("scores").size(), 10u);
}

TEST_F(RewardsSession, AFinishedVideoPaysATenthOfTheLikesWithinItsBoundsAndAHundredCoins)
{
    struct Case
    {
        int likes, bonus;
        const char* popup;
    };
    // A tenth, rounded down and held between 1,000 and 10,000: 5000 gives 500 and is raised to
    // 1000, 12345 gives 1234, and 250000 gives 25000 and is cut to 10000.
    const Case cases[] = {{5000, 1000, "+1,000"}, {12345, 1234, "+1,234"}, {250000, 10000, "+10,000"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.likes);
        returningPlayer(c.likes);
        ASSERT_EQ(egg().currentLikes(), c.likes);
        // Installed after the restart, on the engine that now runs, so the count below holds this
        // case's events alone.
        auto& analytics = dynamic_cast<pm::FakeAnalyticsSink&>(
            pm::installAnalyticsSink(m_app->engine(), std::make_shared<pm::FakeAnalyticsSink>()));
        const int coinsBefore = coins();
        // Brings the offer up at once, without the four minutes of play.
        ZRewardsMgr::instance->ForceShowReward();
        run("wait 1\npress " + std::string(kButton) + "\nframes 3\n");
        EXPECT_FALSE(shown(kButton));
        run("wait 0.6\n");
        // The bonus has to be both on the live egg and in the store, or it would be lost at the
        // next start.
        EXPECT_EQ(egg().currentLikes(), c.likes + c.bonus);
        EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::EggLikes.text), c.likes + c.bonus);
        // The coins are a flat hundred, whatever the likes.
        EXPECT_EQ(coins(), coinsBefore + 100);
        EXPECT_TRUE(shown("Canvas/Overlay/GetCashPopup"));
        EXPECT_TRUE(shown("Canvas/Overlay/GetCoinsText"));
        EXPECT_EQ(textOf("Canvas/Overlay/GetCashPopup/EarnedText"), c.popup);
        if (const char* shot = std::getenv("PM_SHOT_DIR"))
            run("screenshot " + std::string(shot) + "/payout_" + std::to_string(c.likes) + ".png\n");
        const json videos = posted().at("videos");
        ASSERT_EQ(videos.size(), 1u);
        EXPECT_EQ(videos[0].at("placement"), "rewardedVideo");
        ASSERT_EQ(analytics.events().size(), 1u);
        EXPECT_EQ(analytics.events()[0].hook, "SendEarnComplete");
        run("wait 4\n");
        EXPECT_FALSE(shown("Canvas/Overlay/GetCashPopup"));
    }
}

TEST_F(RewardsSession, ASkippedFailedOrUnreadyVideoPaysNothing)
{
    // One game serves the three outcomes, so the number of videos at the end is their sum.
    returningPlayer(5000);
    for (const char* outcome : {"skipped", "failed", "unready"})
    {
        SCOPED_TRACE(outcome);
        const int coinsBefore = coins();
        ZRewardsMgr::instance->ForceShowReward();
        run(std::string("video ") + outcome + "\nwait 1\npress " + kButton + "\nframes 3\nwait 1\n");
        EXPECT_EQ(egg().currentLikes(), 5000);
        EXPECT_EQ(coins(), coinsBefore);
        EXPECT_FALSE(shown("Canvas/Overlay/GetCashPopup"));
        // Not ready: the no-internet notice for five seconds instead of a video.
        EXPECT_EQ(shown("Canvas/Overlay/NoInternet"), std::string(outcome) == "unready");
        // The notice was already a second old, so this takes it to six, past its five.
        run("wait 5\n");
        EXPECT_FALSE(shown("Canvas/Overlay/NoInternet"));
    }
    EXPECT_EQ(posted().at("videos").size(), 2u); // the unready one was never shown
}

TEST_F(RewardsSession, PressingTheButtonWhileTheEggTakesNoTapsDoesNothing)
{
    returningPlayer(5000);
    ZRewardsMgr::instance->ForceShowReward();
    run("wait 1\n");
    // The offer is already on screen when taps are shut off, so it is the press that is refused;
    // the button stays and no video starts.
    egg().setCanCrack(false);
    run("press " + std::string(kButton) + "\nframes 3\nwait 1\n");
    EXPECT_TRUE(shown(kButton));
    EXPECT_TRUE(posted().at("videos").empty());
    EXPECT_EQ(egg().currentLikes(), 5000);
}

// The shop stays open for 100 waits of 3 s, or 300 s, well past the 240 s after which an offer
// would otherwise come.
TEST_F(RewardsSession, WithTheShopOpenNoOfferAndNoLikeCoinComeButTheScoresStillDo)
{
    returningPlayer(10);
    run("press Canvas/TopBar/ShopButton\nframes 3\n");
    ASSERT_TRUE(shown("Canvas/Panels/ShopPanel"));
    // Checked every 3 s: a like-coin takes 3.5 s to fall through the screen.
    for (int t = 0; t < 100; ++t)
    {
        run("wait 3\n");
        ASSERT_FALSE(shown(kButton)) << "at " << 3 * (t + 1) << " s";
        ASSERT_FALSE(shown("fallingCoinLikes")) << "at " << 3 * (t + 1) << " s";
    }
    // 300 s at one post a minute: the open shop holds back the offer but not the leaderboard.
    EXPECT_EQ(posted().at("scores").size(), 5u);
}

TEST_F(RewardsSession, LeavingSchedulesSevenRemindersAndComingBackWithdrawsThem)
{
    run(std::string(consent_steps::kAccept) + "frames 5\npause on\nframes 2\n");
    const int T = ZGameMgr::instance->NOTIFICATION_TIME;
    const std::string message = ZGameMgr::instance->NOTIFICATION_MESSAGE;
    const std::string first = ZGameMgr::instance->INSTANT_NOTIFICATION_MESSAGE;
    json calls = posted().at("notifications");
    // The first frame withdraws what an earlier run left.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].at("method"), "CancelNotification");
    // The first delay is fixed at 120 and the other six are multiples of the manager's own
    // NOTIFICATION_TIME, so they follow it when it changes. The call carries each delay times
    // 10000, which makes the first 1200000.
    const int64_t delays[] = {120, T, 4 * T, 12 * T, 20 * T, 28 * T, 34 * T};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        const json& call = calls[static_cast<size_t>(i + 1)];
        EXPECT_EQ(call.at("method"), "SetNotification");
        // The first reminder has its own text and the other six share one.
        const std::string text = i == 0 ? first : message;
        const json expected = {1,
                               delays[i] * 10000,
                               "Pellowmere!",
                               text,
                               text,
                               1,
                               1,
                               1,
                               "",
                               "notify_icon_small",
                               16729156,
                               0,
                               "com.quendle.pellowmere.GameActivity"};
        // The whole argument list is compared by position, so a missing, added or swapped argument
        // fails as well as a wrong value.
        EXPECT_EQ(call.at("args"), expected);
    }
    run("pause off\nframes 2\n");
    calls = posted().at("notifications");
    // Coming back adds a single call to the eight before it.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[8].at("method"), "CancelNotification");
    EXPECT_EQ(calls[8].at("args"), json::array({ZGameMgr::instance->NOTIFICATION_ID}));
}

TEST_F(RewardsSession, WithNoNetworkAtTheStartTheGameStaysOfflineAndAFinishedVideoIsNotPaid)
{
    run("network off\nframes 2\n");
    consent_steps::seedLaterStart();
    pm::Prefs::SetInt(PrefKeys::EggLikes.text, 5000);
    // The network is cut before the restart and again after it, ahead of the first frames, so the
    // new game finds none when it starts.
    run("restart\nnetwork off\nframes 5\n");
    ASSERT_FALSE(ZGameMgr::instance->isOnline);
    // The network's return does not raise the flag by itself, even after two seconds.
    run("network on\nwait 2\n");
    EXPECT_FALSE(ZGameMgr::instance->isOnline);

    ZRewardsMgr::instance->ForceShowReward();
    run("wait 1\npress " + std::string(kButton) + "\nframes 3\nwait 1\n");
    // The video does play; it is the payout that is refused while the flag is down. An unready
    // video, by contrast, is never shown.
    EXPECT_EQ(posted().at("videos").size(), 1u);
    EXPECT_EQ(egg().currentLikes(), 5000);
    EXPECT_TRUE(shown("Canvas/Overlay/NoInternet"));
    // Twice the five seconds after which the notice for an unready video goes away.
    run("wait 10\n");
    EXPECT_TRUE(shown("Canvas/Overlay/NoInternet")); // it stays until the next game
    EXPECT_FALSE(ZGameMgr::instance->isOnline);
}

TEST_F(RewardsSession, AchievementsArePostedOnlyAfterASuccessfulSignInScoresAlways)
{
    constexpr const char* kAchievement = "CgkIpl3mWq8bEAIQAg";
    run("signin fail\n" + std::string(consent_steps::kAccept) + "frames 5\n");
    // Asked for while signed out, so it is dropped, as the empty list below shows.
    ZSingleton<ZPlatformCenterMgr>::Instance()->PostUnlockAchievement(kAchievement);
    // Just past the first minute, so one score is due; it goes out although the sign-in failed.
    run("wait 61\n");
    json p = posted();
    // Counts attempts, so the failed one is included.
    EXPECT_EQ(p.at("signIns"), 1);
    EXPECT_TRUE(p.at("achievements").empty());
    EXPECT_EQ(p.at("scores").size(), 1u);

    // The next start signs in again.
    run("signin ok\nrestart\nsignin ok\nframes 5\n");
    ZPlatformCenterMgr& center = *ZSingleton<ZPlatformCenterMgr>::Instance();
    // Of the three posts that follow, the plain unlock arrives as 100 percent, the one with a
    // false condition sends nothing, and 3 of 4 arrives as 75, which leaves two entries.
    center.PostUnlockAchievement(kAchievement);
    center.PostAchievementWithCondition(false, kAchievement);
    center.PostAchievemenIncremented(kAchievement, 3, 4);
    center.Login(); // signed in already: the platform is activated, no new sign-in
    p = posted();
    // The count began again with the restart: one sign-in at the start, and the extra Login() adds
    // none.
    EXPECT_EQ(p.at("signIns"), 1);
    EXPECT_EQ(
        p.at("achievements"),
        json::parse(
            R"([{"id":"CgkIpl3mWq8bEAIQAg","percent":100.0},{"id":"CgkIpl3mWq8bEAIQAg","percent":75.0}])"));
}

} // namespace

namespace {

TEST_F(RewardsSession, TheProbeRunsOffTheFrameAndSetsTheFlagFromItsAnswer)
{
    run(std::string(consent_steps::kAccept) + "frames 5\n");
    ZGameMgr& mgr = *ZGameMgr::instance;
    // Has to be true at first, so that the first case is seen to lower the flag and the second to
    // raise it.
    ASSERT_TRUE(mgr.isOnline);
    auto& http = dynamic_cast<pm::FakeHttpClient&>(pm::httpClient(m_app->engine()));
    // Both answers contain the marker. Status 299 counts as offline in spite of it, and 200 counts
    // as online even with other text in front of the marker.
    const struct
    {
        pm::FakeHttpClient::Answer answer;
        bool online;
    } cases[] = {{{299, mgr.INTERNET_PROBE_MARKER}, false}, {{200, "<p>" + mgr.INTERNET_PROBE_MARKER}, true}};
    for (const auto& c : cases)
    {
        http.setAnswer(mgr.INTERNET_PROBE_URL, c.answer);
        mgr.CheckInternet();
        // The probe works in real time while frames are simulated, so the loop sleeps a
        // millisecond between frames to let it finish. With 600 tries at most, a probe that hangs
        // fails the assertion below and does not block the test.
        for (int frame = 0; frame < 600 && mgr.probeRunning(); ++frame)
        {
            run("frames 1\n");
            if (mgr.probeRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(mgr.probeRunning());
        EXPECT_EQ(mgr.isOnline, c.online);
    }
}

} // namespace

namespace {

// The desktop's own video service in a headless game: the sponsored screen shows while it
// plays and its close button skips it.
TEST_F(RewardsSession, TheSponsoredScreenCountsDownAndItsCloseButtonSkipsTheVideo)
{
    returningPlayer(5000);
    pm::Engine& e = m_app->engine();
    // Takes the place of the scripted video service on the running engine, so from here a video
    // lasts its real length and puts a screen up.
    pm::DesktopVideoAds::install(e, [] { return true; });
    ZRewardsMgr::instance->ForceShowReward();
    run("wait 1\npress " + std::string(kButton) + "\nframes 3\n");
    ASSERT_TRUE(shown("Canvas/Overlay/SponsoredScreen/SponsoredPanel"));
    run("wait 5\n");
    // Ten seconds are left after about five, so a video runs for 15 s; the wait of 16 s further
    // down outlasts it.
    EXPECT_EQ(textOf("SponsoredPanel/CountdownText"), "Reward in 10 s");
    // Which name comes up is not fixed here, so it just has to be there.
    const std::string spot = textOf("SponsoredPanel/SpotName");
    EXPECT_FALSE(spot.empty());
    if (const char* shot = std::getenv("PM_SHOT_DIR"))
        run("screenshot " + std::string(shot) + "/sponsored.png\n");
    run("press SponsoredPanel/SkipButton\nframes 3\nwait 1\n");
    EXPECT_FALSE(shown("Canvas/Overlay/SponsoredScreen/SponsoredPanel"));
    EXPECT_EQ(egg().currentLikes(), 5000); // skipped: nothing paid

    // Played to its end, it pays.
    ZRewardsMgr::instance->ForceShowReward();
    run("wait 1\npress " + std::string(kButton) + "\nframes 3\nwait 16\n");
    EXPECT_FALSE(shown("Canvas/Overlay/SponsoredScreen/SponsoredPanel"));
    // A tenth of 5000 is 500, raised to the minimum of 1000.
    EXPECT_EQ(egg().currentLikes(), 6000);
}

TEST_F(RewardsSession, TheLeaderboardPanelShowsThePostedTotals)
{
    returningPlayer(4321);
    // The first score is posted after a minute, so the panel has a row to show when it opens.
    run("wait 61\npress Canvas/TopBar/LeaderboardButton\nframes 3\n");
    ASSERT_TRUE(shown("Canvas/Panels/PlatformScreensPanel"));
    EXPECT_EQ(textOf("PlatformScreensPanel/Card/TitleText"), "LEADERBOARD");
    EXPECT_EQ(textOf("PlatformScreensPanel/Card/RowsText"), "1.  player   4,321");
    if (const char* shot = std::getenv("PM_SHOT_DIR"))
        run("screenshot " + std::string(shot) + "/leaderboard.png\n");
    // The same button switches both ways: to the achievements here and back to the leaderboard
    // with the next press.
    run("press PlatformScreensPanel/Card/SwitchButton\nframes 3\n");
    EXPECT_EQ(textOf("PlatformScreensPanel/Card/TitleText"), "ACHIEVEMENTS");
    EXPECT_EQ(textOf("PlatformScreensPanel/Card/RowsText"), "No achievements yet");
    run("press PlatformScreensPanel/Card/SwitchButton\nframes 3\n");
    EXPECT_EQ(textOf("PlatformScreensPanel/Card/TitleText"), "LEADERBOARD");
    run("press PlatformScreensPanel/Card/CloseButton\nframes 3\n");
    EXPECT_FALSE(shown("Canvas/Panels/PlatformScreensPanel"));
    // While the egg takes no taps the button does nothing.
    egg().setCanCrack(false);
    run("press Canvas/TopBar/LeaderboardButton\nframes 3\n");
    EXPECT_FALSE(shown("Canvas/Panels/PlatformScreensPanel"));
    // Called on the scene directly while taps are still shut off. The panel was last on the
    // leaderboard, so the title proves the change.
    GameScene::instance->OpenAchievements();
    run("frames 2\n");
    EXPECT_EQ(textOf("PlatformScreensPanel/Card/TitleText"), "ACHIEVEMENTS");
}

} // namespace

namespace {

// The results-screen offers: the first row whose offer is available (its value at 0 or
// below) and not yet taken, in the table's order.
TEST_F(RewardsSession, TheResultsOfferIsTheFirstAvailableUntakenRowAndASocialPressIsRecordedAtTheFocusChange)
{
    returningPlayer(10);
    ZRewardsMgr& rewards = *ZRewardsMgr::instance;
    using T = REWARD_TYPES;
    // Puts every value at 0, which counts as available. It has to be repeated before each choice,
    // because showing an offer raises values again.
    auto makeAllAvailable = [&] {
        for (T t : {T::RATEUS, T::LIKEUS, T::SUBSCRIBE, T::FOLLOW_TWITCH, T::MOREGAMES, T::FOLLOWUS,
                    T::FREECOINS, T::WATCHVIDEO})
            rewards.setAvailability(t, 0);
    };
    const int release = ZGameMgr::instance->UPDATE_NUMBER;
    // An offer counts as taken when its key holds the release number, and 0 is written below to
    // mean not taken, so the two must differ.
    ASSERT_GT(release, 0);
    // From a fresh start nothing is available: every value starts at 30 and nothing lowers it.
    EXPECT_FALSE(rewards.WillShowRewardSuccess());
    EXPECT_FALSE(rewards.WillShowReward());

    // The taken keys add up from row to row: each row takes the winner of the one before, so the
    // choice moves one place down. In the third row RATEUS and LIKEUS are both taken and SUBSCRIBE
    // comes next.
    const struct
    {
        std::string_view takenKey; // taken before this row is asked for; empty: none
        T chosen;
    } rows[] = {
        {{}, T::RATEUS},
        {PrefKeys::rewardRateUs.text, T::LIKEUS},
        {PrefKeys::rewardLikeUs.text, T::SUBSCRIBE},
        {PrefKeys::rewardSubscribe.text, T::FOLLOW_TWITCH},
        {PrefKeys::rewardFollowTwitch.text, T::MOREGAMES},
        {PrefKeys::rewardMoreGames.text, T::FOLLOWUS},
        {PrefKeys::rewardFollowUs.text, T::FREECOINS},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(rewardTypeName(row.chosen));
        if (!row.takenKey.empty()) pm::Prefs::SetInt(row.takenKey, release);
        makeAllAvailable();
        ASSERT_TRUE(rewards.WillShowRewardSuccess());
        rewards.ShowRewardSuccess();
        EXPECT_EQ(rewards.currentRewardType(), row.chosen);
        // Being chosen lifts the value above 0, so the same offer is not available again straight
        // away.
        EXPECT_GT(rewards.availability(row.chosen), 0);
    }

    // A like press: the key is written with the release number when the focus changes.
    pm::Prefs::SetInt(PrefKeys::rewardLikeUs.text, 0);
    // Both keys are cleared, since the table above left them taken.
    pm::Prefs::SetInt(PrefKeys::rewardRateUs.text, 0);
    makeAllAvailable();
    // Above 0 means not available, so RATEUS is passed over although it is first and untaken, and
    // LIKEUS is chosen.
    rewards.setAvailability(T::RATEUS, 5);
    rewards.ShowRewardSuccess();
    ASSERT_EQ(rewards.currentRewardType(), T::LIKEUS);
    // The chosen one waits its own time plus 120, the other social offers their own.
    EXPECT_EQ(rewards.availability(T::LIKEUS), ZRewardsMgr::instance->m_rewardLikeUs.timeReccuring + 120);
    EXPECT_EQ(rewards.availability(T::RATEUS), ZRewardsMgr::instance->m_rewardRateUs.timeReccuring);
    run("wait 1\npress " + std::string(kButton) + "\nframes 3\n");
    // The press alone just marks the offer as pending; its key is still 0 until the focus changes.
    EXPECT_TRUE(rewards.startInterrupt());
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::rewardLikeUs.text), 0);
    // Installed after the press, so the single event counted below comes from the focus change.
    auto& analytics = pm::installAnalyticsSink(m_app->engine(), std::make_shared<pm::FakeAnalyticsSink>());
    run("focus off\nframes 2\n");
    EXPECT_FALSE(rewards.startInterrupt());
    EXPECT_EQ(pm::Prefs::GetInt(PrefKeys::rewardLikeUs.text), release);
    const auto& events = dynamic_cast<pm::FakeAnalyticsSink&>(analytics).events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].hook, "SendLikeUsComplete");
}

// The scene's own watch-video operation asks for no readiness and pays nothing itself.
TEST_F(RewardsSession, TheScenesOwnVideoHidesTheButtonAndPaysNothingWhenSkipped)
{
    returningPlayer(5000);
    run("video skipped\n");
    // No offer was brought up first: the call starts a video by itself, and one is recorded.
    GameScene::instance->ShowRewardedVideo();
    EXPECT_FALSE(shown(kButton));
    ASSERT_EQ(posted().at("videos").size(), 1u);
    EXPECT_EQ(egg().currentLikes(), 5000);
    // The seeded player owns no coins, so even the flat hundred would show up here.
    EXPECT_EQ(coins(), 0);
}

} // namespace

namespace {

TEST_F(RewardsSession, TheGameManagerStartsTheManagersAndResumeRestoresNormalTime)
{
    run(std::string(consent_steps::kAccept) + "frames 5\n");
    EXPECT_EQ(m_app->engine().time().targetFrameRate(), 60);
    // The managers are up and signed in within five frames of the consent, without the test asking
    // for it.
    ASSERT_NE(ZSingleton<ZAdsMgr>::Instance(), nullptr);
    EXPECT_TRUE(ZSingleton<ZAdsMgr>::Instance()->enabled());
    EXPECT_TRUE(ZSingleton<ZPlatformCenterMgr>::Instance()->m_isGooglePlayLoggedIn);
    // Time is stopped first, so the 1 below can come from nothing but Resume().
    m_app->engine().time().setTimeScale(0); // as the privacy screen leaves it
    ZGameMgr::instance->Resume();
    EXPECT_EQ(m_app->engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(ZGameMgr::instance->isPause);
}

} // namespace

namespace {

// Gives the colour of the first Image among the object's components, as "#" and eight hex digits.
// Without an Image the result is empty, which matches none of the colours expected below.
std::string imageColour(const json& object)
{
    for (const json& c : object.at("components"))
        if (c.at("type") == "Image") return c.at("color");
    return "";
}

TEST_F(RewardsSession, TheOfferSlidesInFromTheLeftAndBlinksBetweenItsTwoColours)
{
    // The offer as the rewards sequence makes it.
    returningPlayer(10);
    // Stops two seconds short of the 240 and then goes on frame by frame, so the offer is caught
    // in the first frame it shows. A longer wait would miss the start of the slide.
    run("wait 238\n");
    int frames = 0;
    while (!shown(kButton) && frames++ < 600)
        run("frames 1\n");
    ASSERT_TRUE(shown(kButton));
    const float first = object(kButton).at("localPosition").at(0).get<float>();
    // The position is 0 at rest, so the offer starts more than 400 units to the left of it.
    EXPECT_LT(first, -400.0f);
    run("wait 0.25\n");
    const float later = object(kButton).at("localPosition").at(0).get<float>();
    EXPECT_GT(later, first);
    EXPECT_LT(later, 0.0f);
    EXPECT_EQ(imageColour(object(kButton)), "#ff4d6dff"); // the video record's base colour
    // The colour is read at about 0.25, 0.75 and 1.25 s and goes base, highlight, base. Steps of
    // half a second land in a different phase each time.
    run("wait 0.5\n");
    EXPECT_EQ(imageColour(object(kButton)), "#ffb3c1ff"); // and its highlight
    run("wait 0.5\n");
    EXPECT_EQ(imageColour(object(kButton)), "#ff4d6dff");
    // At rest after about 1.25 s, within a small tolerance for the rounding of the slide.
    EXPECT_NEAR(object(kButton).at("localPosition").at(0).get<float>(), 0.0f, 1e-3f);
    EXPECT_EQ(ZRewardsMgr::instance->currentRewardType(), REWARD_TYPES::WATCHVIDEO);
}

} // namespace

namespace {

TEST(AchievementProgress, IsCurrentOverMaximumInPercentClampedToZeroToAHundred)
{
    // 6 of 4 would be 150 and is cut to 100, and -2 of 4 would be -50 and is raised to 0. The
    // third of 1 and 3 is worked out in float here too, because a double 33.33 would differ by
    // more than EXPECT_DOUBLE_EQ allows.
    const struct
    {
        int current, maximum;
        double percent;
    } cases[] = {{3, 4, 75.0},
                 {6, 4, 100.0},
                 {-2, 4, 0.0},
                 {0, 4, 0.0},
                 {1, 3, static_cast<double>(1.0f / 3.0f * 100.0f)},
                 {5, 0, 100.0},
                 {0, 0, 0.0}}; // by zero: done when there was progress, none otherwise
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZPlatformCenterMgr::incrementedPercent(c.current, c.maximum), c.percent)
            << c.current << "/" << c.maximum;
}

} // namespace
