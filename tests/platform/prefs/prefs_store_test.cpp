// The preferences store: values and types across reopen, damaged files moved aside,
// and the writes of a frame surviving a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PrefsStore, ValuesSurviveReopenWithTheirTypes)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        PrefsStore s;
        ASSERT_TRUE(s.open(file));
        s.setInt("EggLikes", 1234);
        s.setFloat("Volume", 0.25f);
        s.setString("Name", "it's a 'quoted'; DROP TABLE prefs; --");
        s.setInt("CurrentLevel", 1);
        s.setInt("CurrentLevel", 2); // the later write of a frame wins
        s.endFrame();
        s.setInt("Big", -2147483647 - 1);
        s.save();
    }
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_EQ(s.getInt("EggLikes"), 1234);
    EXPECT_EQ(s.getInt("CurrentLevel"), 2);
    EXPECT_EQ(s.getInt("Big"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(s.getFloat("Volume"), 0.25f);
    EXPECT_EQ(s.getString("Name"), "it's a 'quoted'; DROP TABLE prefs; --");
    EXPECT_TRUE(s.hasKey("Volume"));
    EXPECT_FALSE(s.hasKey("Missing"));
    // A key of another type reads as the default, as an absent one does.
    EXPECT_EQ(s.getInt("Volume", 7), 7);
    EXPECT_EQ(s.getInt("Name"), 0);
    EXPECT_FLOAT_EQ(s.getFloat("EggLikes", 1.5f), 1.5f);
    EXPECT_EQ(s.getString("EggLikes", "none"), "none");
    EXPECT_EQ(s.getInt("Missing", 10), 10);
    EXPECT_EQ(s.all().size(), 5u);
}

TEST(PrefsStore, RewritingAKeyWithAnotherTypeReplacesIt)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        PrefsStore s;
        ASSERT_TRUE(s.open(file));
        s.setInt("k", 3);
        s.endFrame();
        s.setString("k", "three");
        s.endFrame();
        // Within one frame too, and across frames the writer may merge: the last write wins.
        for (int f = 0; f < 3; ++f)
        {
            s.setString("m", "a");
            s.setInt("m", f);
            s.setString("m", "a text longer than a short string's buffer " + std::to_string(f));
            s.setFloat("x", 0.5f);
            s.setString("x", "half");
            s.setFloat("x", 1.5f + static_cast<float>(f));
            s.endFrame();
        }
    }
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    EXPECT_EQ(s.getString("k"), "three");
    EXPECT_EQ(s.getInt("k", -1), -1);
    EXPECT_EQ(s.getString("m"), "a text longer than a short string's buffer 2");
    EXPECT_FLOAT_EQ(s.getFloat("x"), 3.5f);
}

TEST(PrefsStore, ValuesTheCheckRefusesReadAsAbsentWithAWarning)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        PrefsStore s;
        ASSERT_TRUE(s.open(file));
        s.setInt("CurrentLevel", 9999);
        s.setInt("EggLikes", 12);
        s.save();
    }
    auto check = [](std::string_view key, const PrefValue& v) -> std::string {
        const int32_t* n = std::get_if<int32_t>(&v);
        return key == "CurrentLevel" && n && *n > 10 ? "is past the last level" : "";
    };
    LogCapture log;
    PrefsStore s;
    s.setValueCheck(check);
    ASSERT_TRUE(s.open(file));
    EXPECT_FALSE(s.hasKey("CurrentLevel"));
    EXPECT_EQ(s.getInt("CurrentLevel", 1), 1);
    EXPECT_EQ(s.getInt("EggLikes"), 12);
    EXPECT_EQ(log.count(LogLevel::Warning, "'CurrentLevel'"), 1);
    EXPECT_TRUE(log.contains("is past the last level"));
}

struct DamagedFile
{
    const char* name;
    void (*make)(const fs::path&);
};

void writeGarbage(const fs::path& p)
{
    std::ofstream out(p, std::ios::binary);
    for (int i = 0; i < 5000; ++i)
        out.put(static_cast<char>((i * 7919) & 0xff));
}

void writeTruncatedStore(const fs::path& p)
{
    {
        PrefsStore s;
        s.open(p);
        for (int i = 0; i < 2000; ++i)
            s.setString("key" + std::to_string(i), std::string(100, 'x'));
        s.save();
    }
    fs::resize_file(p, fs::file_size(p) / 2 + 100);
}

void writeForeignDatabase(const fs::path& p)
{
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL); INSERT INTO invoices VALUES(1, 9.5);",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

class PrefsDamagedFile : public ::testing::TestWithParam<DamagedFile>
{};

TEST_P(PrefsDamagedFile, IsMovedAsideUntouchedAndTheGameStartsEmpty)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    GetParam().make(file);
    const std::string before = readFile(file);

    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    EXPECT_TRUE(s.all().empty());
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_NE(s.movedAside().filename().string().find("prefs.db.unreadable-"), std::string::npos);
    EXPECT_EQ(readFile(s.movedAside()), before); // never overwritten
    EXPECT_EQ(log.count(LogLevel::Error, "was moved to"), 1);
    EXPECT_TRUE(log.contains(s.movedAside().string()));

    s.setInt("fresh", 1);
    s.save();
    s.close();
    PrefsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("fresh"), 1);
    EXPECT_TRUE(again.movedAside().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsDamagedFile,
                         ::testing::Values(DamagedFile{"garbage", writeGarbage},
                                           DamagedFile{"truncated", writeTruncatedStore},
                                           DamagedFile{"foreign", writeForeignDatabase}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PrefsStore, NoDataFolderKeepsSettingsInMemoryAndWritesNothingHere)
{
    TempDir dir;
    const fs::path here = fs::current_path();
    fs::current_path(dir.path());
    LogCapture log;
    {
        PrefsStore s;
        EXPECT_FALSE(s.open(""));
        s.setInt("EggLikes", 3);
        s.endFrame();
        EXPECT_EQ(s.getInt("EggLikes"), 3);
        s.close();
    }
    fs::current_path(here);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(log.count(LogLevel::Error, "no data folder could be found"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "1 settings changed in this run were not saved"), 1);
}

TEST(PrefsStore, AnUnwritableFolderKeepsSettingsInMemory)
{
    LogCapture log;
    PrefsStore s;
    EXPECT_FALSE(s.open("/proc/pellowmere-no-such-dir/prefs.db"));
    s.setInt("a", 5);
    s.endFrame();
    s.save();
    EXPECT_EQ(s.getInt("a"), 5);
    EXPECT_EQ(log.count(LogLevel::Error, "in memory"), 1);
}

// A child writes one frame after another (frame number and a matching tag in the same
// frame) and, once each frame is handed to the writer, reports it together with the frame
// the store on disk holds at that moment, read through a connection of its own: the frames
// between the two are the ones in flight. It is killed at a random moment.
struct KillReport
{
    int handed = 0;
    int committed = 0;
};

[[noreturn]] void runWriterChild(const fs::path& file, int reportFd, int firstFrame)
{
    PrefsStore s;
    if (!s.open(file)) _exit(3);
    sqlite3* reader = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key='frame'", -1, &st, nullptr) !=
            SQLITE_OK)
        _exit(5);
    for (int frame = firstFrame;; ++frame)
    {
        s.setInt("frame", frame);
        s.setString("tag", "frame-" + std::to_string(frame));
        s.setFloat("half", static_cast<float>(frame) * 0.5f);
        s.endFrame();
        KillReport report{frame, 0};
        if (sqlite3_step(st) == SQLITE_ROW) report.committed = sqlite3_column_int(st, 0);
        sqlite3_reset(st);
        // One report is smaller than a pipe's atomic write, so a kill never splits one.
        if (write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
        std::this_thread::sleep_for(std::chrono::milliseconds(16)); // one frame at 60 fps
    }
}

// How many frames are in flight depends on how soon the writer gets the processor, which
// a loaded machine does not promise; what must hold is that a kill loses none of what was
// committed before it, and never leaves a frame half written.
TEST(PrefsStore, AKillLosesOnlyTheFramesInFlightAndNeverCorrupts)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    std::mt19937 rng(20261223);
    int lastSeen = 0;
    for (int round = 0; round < 50; ++round)
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            close(fds[0]);
            runWriterChild(file, fds[1], (round + 1) * 100000);
        }
        close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 120)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer child ended by itself, status " << status;
        KillReport last, r;
        while (read(fds[0], &r, sizeof r) == sizeof r)
            last = r;
        close(fds[0]);

        PrefsStore s;
        ASSERT_TRUE(s.open(file)) << "round " << round;
        ASSERT_TRUE(s.movedAside().empty()) << "round " << round << ": the store was damaged";
        const int stored = s.getInt("frame");
        if (last.handed == 0) continue; // killed before its first frame
        // Frames count on from where the round starts, so values of earlier rounds are
        // smaller than this one's: what was committed (of any round) is still there.
        EXPECT_GE(stored, last.committed)
            << "round " << round << ": committed frames lost (" << last.handed << " handed over)";
        EXPECT_LE(stored, last.handed + 1) << "round " << round;
        // The writes of one frame are committed together.
        EXPECT_EQ(s.getString("tag"), "frame-" + std::to_string(stored));
        EXPECT_FLOAT_EQ(s.getFloat("half"), static_cast<float>(stored) * 0.5f);
        lastSeen = stored;
    }
    EXPECT_GT(lastSeen, 0);
}

// Unpaced, as a headless run is: the writer cannot keep up with the frames, and a kill
// must still lose only the frames it had not taken yet, not a backlog that grew all run.
TEST(PrefsStore, AnUnpacedRunKilledLosesOnlyTheFramesInFlight)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    auto* handed = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(handed, MAP_FAILED);
    std::mt19937 rng(20261224);
    for (int round = 0; round < 5; ++round)
    {
        handed->store(0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            PrefsStore s;
            if (!s.open(file)) _exit(3);
            for (int frame = 1;; ++frame)
            {
                s.setInt("frame", frame);
                s.setString("tag", "frame-" + std::to_string(frame));
                s.endFrame();
                handed->store(frame);
            }
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(150, 300)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const int reported = handed->load();
        ASSERT_GT(reported, 1000) << "the child hardly ran";

        PrefsStore s;
        ASSERT_TRUE(s.open(file));
        ASSERT_TRUE(s.movedAside().empty());
        const int stored = s.getInt("frame");
        EXPECT_EQ(s.getString("tag"), "frame-" + std::to_string(stored));
        // The writer keeps taking what is pending, so what is lost is the end of the run,
        // never most of it.
        EXPECT_GT(stored, reported / 2) << "round " << round << ": " << reported << " frames handed over";
        s.close();
        fs::remove(file);
    }
    munmap(handed, sizeof(std::atomic<int>));
}

} // namespace
} // namespace pm
