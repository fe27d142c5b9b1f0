// The desktop's play services: the sponsored screen's video timing and results, the local
// leaderboard file, and reminders that come due on the desktop's clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/services/desktop_game_services.h"
#include "platform/services/desktop_notifications.h"
#include "platform/services/desktop_video_ads.h"

namespace {

namespace fs = std::filesystem;

// Plays the desktop services by hand: the tests own the clock, the network state and the file's
// folder, so nothing waits for real time. Video results are gathered through a callback and arrive
// only from advance(), reminders show only from poll(), and the leaderboard is checked by closing
// one services object and opening another on the same file. Messages about bad input are read back
// through a LogCapture that must exist before the call that logs.
struct Results
{
    std::vector<pm::ShowResult> seen;
    pm::ShowOptions options()
    {
        pm::ShowOptions o;
        // The callback keeps a pointer to this Results, so the object must stay in place,
        // uncopied, as long as a result can still arrive.
        o.resultCallback = [this](pm::ShowResult r) { seen.push_back(r); };
        return o;
    }
};

TEST(DesktopVideoAds, AVideoPlaysForItsDurationThenFinishesAndTheCloseButtonSkipsIt)
{
    bool online = true;
    pm::DesktopVideoAds ads([&] { return online; }, 15.0f);
    Results r;
    ASSERT_TRUE(ads.IsReady("rewardedVideo"));
    ads.Show("rewardedVideo", r.options());
    ASSERT_TRUE(ads.nowShowing());
    EXPECT_FALSE(ads.IsReady("rewardedVideo")); // one at a time
    // 14.9 of the 15 seconds leave 0.1, so no result may have come yet.
    ads.advance(14.9f);
    EXPECT_TRUE(r.seen.empty());
    EXPECT_NEAR(ads.nowShowing()->secondsLeft, 0.1f, 1e-4f);
    // This step runs 0.1 s past the end; the result comes within the same call, and once only.
    ads.advance(0.2f);
    EXPECT_EQ(r.seen, std::vector<pm::ShowResult>{pm::ShowResult::Finished});
    EXPECT_FALSE(ads.nowShowing());

    ads.Show("rewardedVideo", r.options());
    ads.advance(3);
    ads.skip();
    EXPECT_EQ(r.seen.size(), 1u); // the result waits for the next frame
    // A step of no length is enough to deliver the waiting result, so the skip does not depend on
    // time passing.
    ads.advance(0);
    EXPECT_EQ(r.seen.back(), pm::ShowResult::Skipped);
}

TEST(DesktopVideoAds, OfflineAVideoFailsInTheNextFrameNotInsideShow)
{
    pm::DesktopVideoAds ads([] { return false; });
    Results r;
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    // Show() must not call back from inside itself, even when it fails at once; a caller may not
    // be ready for the result before Show() returns.
    ads.Show("rewardedVideo", r.options());
    EXPECT_TRUE(r.seen.empty());
    EXPECT_FALSE(ads.nowShowing());
    ads.advance(1.0f / 60);
    EXPECT_EQ(r.seen, std::vector<pm::ShowResult>{pm::ShowResult::Failed});
}

class LocalBoard : public ::testing::Test
{
protected:
    LocalBoard()
    {
        // The process id keeps test processes that run side by side out of each other's folder. A
        // folder left by an earlier process with the same id is removed first.
        m_dir = fs::temp_directory_path() / ("pm_local_board_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~LocalBoard() override { fs::remove_all(m_dir); }
    fs::path file() const { return m_dir / pm::DesktopGameServices::kFileName; }
    fs::path m_dir;
};

TEST_F(LocalBoard, KeepsEachPlayersBestAndTheAchievementsAcrossRuns)
{
    {
        // The block ends this object before the next one opens the file, so what bob sees below
        // can only have come from disk.
        pm::DesktopGameServices services(file(), "ada");
        bool signedIn = false;
        services.Authenticate([&](bool ok) { signedIn = ok; });
        // The callback has already run when Authenticate() returns; no frame or poll is needed.
        EXPECT_TRUE(signedIn);
        services.ReportScore(120, "board");
        services.ReportScore(90, "board"); // lower: the best stays
        services.ReportProgress("first-egg", 75.0, nullptr);
        services.ReportProgress("first-egg", 40.0, nullptr); // progress never goes back
    }
    {
        pm::DesktopGameServices services(file(), "bob");
        services.ReportScore(300, "board");
        const std::vector<pm::LeaderboardEntry> rows = services.leaderboard("board");
        ASSERT_EQ(rows.size(), 2u);
        // Rows come highest score first, whatever the order of reporting: ada's 120 was stored
        // before bob's 300.
        EXPECT_EQ(rows[0].player, "bob");
        EXPECT_EQ(rows[0].score, 300);
        EXPECT_EQ(rows[1].player, "ada");
        EXPECT_EQ(rows[1].score, 120);
        // Achievements are not split by player: bob's services list the progress that ada
        // reported.
        ASSERT_EQ(services.achievements().size(), 1u);
        EXPECT_DOUBLE_EQ(services.achievements()[0].percent, 75.0);
        std::string shown = "none";
        services.setScreenPresenter([&](const std::string& board) { shown = board; });
        services.ShowLeaderboardUI("board");
        EXPECT_EQ(shown, "board");
        services.ShowAchievementsUI();
        EXPECT_EQ(shown, "");
    }
}

TEST_F(LocalBoard, ABrokenFileIsSetAsideWithItsLineAndPlayStartsAfresh)
{
    {
        std::ofstream out(file());
        // The first line is well formed and the second has a word for its score. The board must
        // still come up empty, so one bad line rejects the whole file and not just itself.
        out << "score\tboard\tada\t120\nscore\tboard\tbob\tlots\n";
    }
    pm::LogCapture capture;
    pm::DesktopGameServices services(file(), "ada");
    EXPECT_TRUE(services.leaderboard("board").empty());
    ASSERT_FALSE(capture.entries().empty());
    EXPECT_NE(capture.entries().back().text.find(":2: the score \"lots\" is not a whole number"),
              std::string::npos)
        << capture.entries().back().text;
    bool setAside = false;
    // The name goes on after the dash with a part the test does not know, so the folder is
    // searched by prefix.
    for (const auto& entry : fs::directory_iterator(m_dir))
        setAside = setAside || entry.path().filename().string().starts_with("game_services.txt.unreadable-");
    EXPECT_TRUE(setAside);
    // The old name is free again, and opening alone does not write a new file there.
    EXPECT_FALSE(fs::exists(file()));
}

TEST(DesktopNotifications, AReminderShowsWhenDueAndCancellingWithdrawsItsIdentifier)
{
    double now = 1000;
    std::vector<std::string> shown;
    pm::DesktopNotifications reminders([&] { return now; },
                                       [&](const std::string& title, const std::string& text) {
                                           shown.push_back(title + ": " + text);
                                           return true;
                                       });
    auto set = [&](int id, int64_t minutes, const std::string& text) {
        // The delay is passed as minutes × 10000, so two minutes go in as 20000. The steps below
        // pin that to 120 seconds of the clock, which counts in seconds.
        reminders.CallStatic("ReminderManager", "SetNotification",
                             {id, minutes * 10000, std::string("Pellowmere!"), text, text, 1, 1, 1,
                              std::string(), std::string("notify_icon_small"), 16729156, 0,
                              std::string("GameActivity")});
    };
    set(1, 2, "two minutes");
    set(1, 720, "half a day");
    set(2, 3, "another identifier");
    // Two reminders under identifier 1 stay side by side; the second does not replace the first.
    ASSERT_EQ(reminders.pending().size(), 3u);
    // The clock stands at 1119 and the first reminder is due at 1120, so this poll shows nothing;
    // two seconds more bring it due.
    now += 119;
    reminders.poll();
    EXPECT_TRUE(shown.empty());
    now += 2;
    reminders.poll();
    EXPECT_EQ(shown, std::vector<std::string>{"Pellowmere!: two minutes"});
    // The two-minute reminder left the list when it was shown, so the cancel takes the half-day
    // one and only identifier 2 remains.
    reminders.CallStatic("ReminderManager", "CancelNotification", {1});
    ASSERT_EQ(reminders.pending().size(), 1u);
    EXPECT_EQ(reminders.pending()[0].id, 2);
}

TEST(DesktopNotifications, ACallWithTheWrongArgumentsIsIgnoredWithAWarning)
{
    pm::DesktopNotifications reminders([] { return 0.0; });
    pm::LogCapture capture;
    // Two arguments where a full call has thirteen: nothing may be queued, and exactly one warning
    // is logged.
    reminders.CallStatic("ReminderManager", "SetNotification", {1, 5});
    EXPECT_TRUE(reminders.pending().empty());
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].level, pm::LogLevel::Warning);
}

} // namespace
