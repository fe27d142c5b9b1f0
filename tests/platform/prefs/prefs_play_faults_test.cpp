// The store while the game runs: a disk that fills or fails, a writer that falls behind, a
// log that must stay bounded, a store file deleted under the game.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "faulty_vfs.h"
#include "platform/log/log.h"
#include "prefs_test_files.h"

namespace pm {
namespace {

using namespace pm::test;

void writeFrames(PrefsStore& s, int frames, int keys, int base = 0)
{
    for (int f = 0; f < frames; ++f)
    {
        for (int k = 0; k < keys; ++k)
            s.setInt("ItemEquipped" + std::to_string(k), base + f);
        s.endFrame();
    }
}

struct WriteFault
{
    const char* name;
    int error;
    const char* reason;
};

class PrefsWriteFault : public ::testing::TestWithParam<WriteFault>
{};

TEST_P(PrefsWriteFault, HoldsTheLatestValuePerKeyAndSavesItWhenWritingWorksAgain)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGoodStore(file);
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    {
        FaultScope scope({.suffix = "-wal", .writeError = GetParam().error});
        writeFrames(s, 500, 10);
        s.setInt("EggLikes", 5000);
        EXPECT_FALSE(s.save());
        // One held row per key, however many frames wrote it.
        EXPECT_EQ(s.unsavedCount(), 11u);
        writeFrames(s, 500, 10, 1000);
        EXPECT_FALSE(s.save());
        EXPECT_EQ(s.unsavedCount(), 11u);
    }
    EXPECT_EQ(log.count(LogLevel::Error, GetParam().reason), 1); // said once, not every frame
    s.setInt("CurrentLevel", 4);
    EXPECT_TRUE(s.save());
    EXPECT_EQ(s.unsavedCount(), 0u);
    EXPECT_TRUE(log.contains("works again"));
    s.close();

    PrefsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("EggLikes"), 5000);
    EXPECT_EQ(again.getInt("ItemEquipped9"), 1499);
    EXPECT_EQ(again.getInt("CurrentLevel"), 4);
    EXPECT_EQ(again.getString("Name"), "Pip");
}

TEST_P(PrefsWriteFault, QuittingWhileItFailsSaysWhatWasNotSavedAndKeepsTheOldSave)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGoodStore(file);
    LogCapture log;
    {
        PrefsStore s;
        ASSERT_TRUE(s.open(file));
        FaultScope scope({.suffix = "-wal", .writeError = GetParam().error});
        s.setInt("EggLikes", 1);
        s.setString("Name", "Bo");
        s.endFrame();
        s.close();
    }
    EXPECT_EQ(log.count(LogLevel::Error, "2 settings could not be saved"), 1);
    EXPECT_TRUE(log.contains("EggLikes"));
    PrefsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(again.getInt("EggLikes"), 4321);
    EXPECT_EQ(again.getString("Name"), "Pip");
}

INSTANTIATE_TEST_SUITE_P(Faults, PrefsWriteFault,
                         ::testing::Values(WriteFault{"full_disk", SQLITE_FULL, "full"},
                                           WriteFault{"io_error", SQLITE_IOERR_WRITE, "disk I/O error"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Hands the frame over and waits until the writer has been through it, so each frame is a
// commit of its own and the log grows as it does at the game's cadence.
void endFrameAndWaitForWriter(PrefsStore& s)
{
    s.endFrame();
    while (s.takeCommitTimes().empty())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        s.endFrame(); // the hand-over is skipped while the writer holds the lock
    }
}

TEST(PrefsWriter, ALogThatFillsTheDiskIsFoldedIntoTheStoreAndWritingGoesOn)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGoodStore(file);
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    s.recordCommitTimes(true);
    size_t mostHeld = 0;
    {
        // 64 KB free: the log's own bound (1000 pages, about 4 MB) is never reached, so the
        // disk fills first, after about fifteen commits of a page each.
        FaultScope scope({.freeBytes = 64 * 1024});
        for (int f = 1; f <= 200; ++f)
        {
            s.setInt("EggLikes", f);
            s.setInt("ItemEquipped" + std::to_string(f % 10), f);
            endFrameAndWaitForWriter(s);
            mostHeld = std::max(mostHeld, s.unsavedCount());
        }
        EXPECT_TRUE(s.save());
        EXPECT_GE(freeBytes(), 0);
    }
    // Every commit that met the full disk went through after the log was folded back.
    EXPECT_EQ(mostHeld, 0u);
    EXPECT_EQ(log.count(LogLevel::Error, "full"), 0);
    EXPECT_TRUE(log.contains("folded"));
    s.close();

    PrefsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("EggLikes"), 200);
    EXPECT_EQ(again.getInt("ItemEquipped0"), 200);
    EXPECT_EQ(again.getInt("ItemEquipped9"), 199);
    EXPECT_EQ(again.getInt("CurrentLevel"), 3);
    EXPECT_EQ(again.getString("Name"), "Pip");
}

TEST(PrefsWriter, RetriesHeldValuesOnItsOwnWhenTheGameWritesNothingMore)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    {
        FaultScope scope({.suffix = "-wal", .writeError = SQLITE_FULL});
        s.setInt("EggLikes", 77);
        EXPECT_FALSE(s.save());
    }
    // Space came back; the game is idle (paused), and the writer tries again by itself.
    for (int i = 0; i < 100 && s.unsavedCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(s.unsavedCount(), 0u);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    int stored = 0;
    sqlite3_exec(
        db, "SELECT value FROM prefs WHERE key='EggLikes'",
        [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::atoi(v[0]);
            return 0;
        },
        &stored, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(stored, 77);
}

TEST(PrefsWriter, FramesMergeWhileTheWriterIsBusyAndNeverWaitForIt)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    s.recordCommitTimes(true);
    {
        FaultScope scope({.suffix = "-wal", .holdWrites = true});
        writeFrames(s, 1, 10);
        waitForHeldWrite(); // the writer is inside a commit and stays there
        // Were a frame to wait for the writer, this would never end.
        writeFrames(s, 2000, 10, 1);
        releaseWrites();
    }
    ASSERT_TRUE(s.save());
    // The held commit, then the 2000 frames as one merged batch (the save may add one).
    EXPECT_LE(s.takeCommitTimes().size(), 3u);
    s.close();
    PrefsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("ItemEquipped0"), 2000);
    EXPECT_EQ(again.getInt("ItemEquipped9"), 2000);
}

TEST(PrefsWriter, KeepsTheLogWithinItsBoundWithoutAPause)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const fs::path wal = dir.path() / "prefs.db-wal";
    PrefsStore s;
    s.setCheckpointPages(16);
    ASSERT_TRUE(s.open(file));
    uintmax_t largest = 0;
    for (int f = 0; f < 400; ++f)
    {
        s.setString("Blob" + std::to_string(f % 50), std::string(3000, static_cast<char>('a' + f % 26)));
        s.endFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        std::error_code ec;
        const uintmax_t size = fs::file_size(wal, ec);
        if (!ec) largest = std::max(largest, size);
    }
    // 400 frames of a page each would make a log of 400 pages; the bound plus one commit
    // (at most the 50 texts when frames merge) is what the writer lets it reach.
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, 100u * 4120u);
}

TEST(PrefsWriter, AStoreFileDeletedWhileTheGameRunsIsNotWrittenSilently)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    LogCapture log;
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    s.setInt("EggLikes", 3);
    ASSERT_TRUE(s.save());
    fs::remove(file);
    s.setInt("EggLikes", 4);
    EXPECT_FALSE(s.save());
    EXPECT_EQ(log.count(LogLevel::Error, "deleted or replaced"), 1);
    s.close();
    EXPECT_EQ(log.count(LogLevel::Error, "could not be saved"), 1);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace pm
