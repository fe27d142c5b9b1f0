// Opening the store under faults: a full disk, I/O errors, read-only files and folders, a
// busy store, a second copy of the game. Each leaves the old save exactly as it was and
// says why; only a file that is really damaged or foreign is moved aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "faulty_vfs.h"
#include "platform/log/log.h"
#include "prefs_test_files.h"

namespace pm {
namespace {

using namespace pm::test;

// Opens a PrefsStore on files in temporary folders and checks what it returns, what it logs and
// what is left on disk. Some tests inject faults through a FaultScope; others build the trouble
// with plain SQLite, symbolic links or a child process. Most begin from a good store, whose
// EggLikes is 4321, and finish by reading a value or the raw bytes back. The inner blocks matter:
// they close the store and lift the faults before files are compared or the store is opened again.
struct OpenFault
{
    const char* name;
    VfsFaults faults;
    const char* reason;  // in the message
    bool opens;          // the store opens and only its writes fail
    bool valuesReadable; // the game runs on what it could read
};

class PrefsOpenFault : public ::testing::TestWithParam<OpenFault>
{};

TEST_P(PrefsOpenFault, LeavesTheSaveAsItWasAndSaysWhy)
{
    const OpenFault& fault = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGoodStore(file);
    const std::string before = readFile(file);

    // Twice, as a player restarting on the same full or broken disk would.
    for (int run = 0; run < 2; ++run)
    {
        // A new capture for each run, so that the counts of one below are per start and not a
        // total.
        LogCapture log;
        {
            // Declared before the store and so destroyed after it: closing the store still happens
            // under the fault.
            FaultScope scope(fault.faults);
            PrefsStore s;
            EXPECT_EQ(s.open(file), fault.opens);
            EXPECT_TRUE(s.movedAside().empty());
            if (!fault.opens)
            {
                EXPECT_NE(s.problem().find(fault.reason), std::string::npos) << s.problem();
            }
            // A store that could not be read answers with the default of 0.
            EXPECT_EQ(s.getInt("EggLikes"), fault.valuesReadable ? 4321 : 0);
            s.setInt("EggLikes", 1);
            s.endFrame();
            EXPECT_FALSE(s.save());
            EXPECT_EQ(s.getInt("EggLikes"), 1); // the run goes on with its own value
            s.close();
        }
        if (fault.opens)
        {
            // endFrame(), save() and close() each give the failing write another chance, yet the
            // player's log gets one message and not one per attempt.
            EXPECT_EQ(log.count(LogLevel::Error, "could not be saved"), 1) << "run " << run;
            EXPECT_TRUE(log.contains("EggLikes"));
        }
        else
        {
            EXPECT_EQ(log.count(LogLevel::Error, "leaves the store as it is"), 1) << "run " << run;
            EXPECT_EQ(log.count(LogLevel::Error, "not saved"), 1);
        }
        EXPECT_TRUE(log.contains(fault.reason));
        EXPECT_FALSE(log.contains("moved to"));
        // Compared byte for byte, so even a changed header or counter would show.
        EXPECT_EQ(readFile(file), before) << "run " << run;
        EXPECT_TRUE(namesWith(dir.path(), "unreadable").empty());
    }
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    // The value is still 4321: the 1 set in both runs lived in memory only.
    EXPECT_EQ(s.getInt("EggLikes"), 4321);
    EXPECT_EQ(s.getString("Name"), "Pip");
}

// The suffix "prefs.db" hits the main file alone, as "prefs.db-wal" ends differently; cases
// without a suffix reach the log and journal too. A read-only store shows why opens and
// valuesReadable are separate: open() returns false, yet 4321 can be read.
INSTANTIATE_TEST_SUITE_P(
    Faults, PrefsOpenFault,
    ::testing::Values(
        OpenFault{"full_disk", {.writeError = SQLITE_FULL}, "full", true, true},
        OpenFault{"io_error_on_write", {.writeError = SQLITE_IOERR_WRITE}, "disk I/O error", true, true},
        OpenFault{"io_error_on_open",
                  {.suffix = "prefs.db", .openError = SQLITE_IOERR},
                  "disk I/O error",
                  false,
                  false},
        OpenFault{"cannot_open",
                  {.suffix = "prefs.db", .openError = SQLITE_CANTOPEN},
                  "unable to open",
                  false,
                  false},
        OpenFault{"read_only_store", {.suffix = "prefs.db", .readOnly = true}, "read-only", false, true},
        OpenFault{"read_only_file_system", {.readOnly = true}, "read-only", false, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PrefsOpen, AFullDiskAtTheFirstStartMakesNoFile)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    LogCapture log;
    {
        FaultScope scope({.writeError = SQLITE_FULL});
        PrefsStore s;
        EXPECT_FALSE(s.open(file));
        EXPECT_NE(s.problem().find("cannot be created"), std::string::npos);
    }
    // Checked after the store is gone, so neither the failed open nor the close may leave a file
    // that the next start would find.
    EXPECT_FALSE(fs::exists(file));
    PrefsStore s;
    EXPECT_TRUE(s.open(file)); // and the next start, with space, makes it
}

TEST(PrefsOpen, ABusyStoreIsReportedAndLeftAlone)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGoodStore(file);
    const std::string before = readFile(file);
    // Another program holds the store in exclusive mode.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The update leaves the transaction open with real work in it; setting each value to itself
    // means the content would be the same either way.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value=value;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    {
        PrefsStore s;
        // Without a wait, open() gives up at once and the test does not sit out the usual timeout.
        s.setBusyTimeout(0);
        EXPECT_FALSE(s.open(file));
        EXPECT_NE(s.problem().find("busy"), std::string::npos) << s.problem();
        EXPECT_TRUE(s.movedAside().empty());
    }
    // Releases the other program's lock, so the same file must now open with its old value.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(namesWith(dir.path(), "unreadable").empty());
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    EXPECT_EQ(s.getInt("EggLikes"), 4321);
    (void)before;
}

TEST(PrefsOpen, ASecondCopyOnTheSameFolderDoesNotOpenTheStore)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    PrefsStore first;
    ASSERT_TRUE(first.open(file));
    first.setInt("EggLikes", 10);
    // Puts the 10 on disk before the second copy comes, so a stray write of 999 would be seen at
    // the end.
    first.save();

    LogCapture log;
    PrefsStore second;
    EXPECT_FALSE(second.open(file));
    EXPECT_EQ(log.count(LogLevel::Error, "another copy of the game"), 1);
    second.setInt("EggLikes", 999);
    second.endFrame();
    // Closing the refused copy must neither write its 999 nor disturb the first copy, which goes
    // on to save another value.
    second.close();

    first.setInt("CurrentLevel", 2);
    first.close();
    PrefsStore again; // the lock goes with the first copy
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("EggLikes"), 10);
    EXPECT_EQ(again.getInt("CurrentLevel"), 2);
}

// Fails as a rename in a read-only folder does, by returning the error number, and touches
// nothing.
int failMove(const char*, const char*)
{
    return EROFS;
}

TEST(PrefsOpen, ADamagedStoreInAReadOnlyFolderIsNotSaidToBeMoved)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeFile(file, std::string(3000, 'x'));
    // This replaces the move for the whole process until it is set back below. Only EXPECT checks
    // stand in between, because a failing ASSERT would leave the test early and the later tests
    // would run with the failing move.
    prefs_files::setMoveFunctionForTests(failMove);
    LogCapture log;
    {
        PrefsStore s;
        EXPECT_FALSE(s.open(file));
        EXPECT_TRUE(s.movedAside().empty());
    }
    prefs_files::setMoveFunctionForTests(nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, "could not be moved aside"), 1);
    EXPECT_FALSE(log.contains("moved to"));
    // The damaged file must be left in place with its content, not replaced by a new store.
    EXPECT_EQ(readFile(file), std::string(3000, 'x'));
}

TEST(PrefsOpen, MovedAsideNamesNeverReplaceEachOther)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    std::vector<fs::path> moved;
    // Several damaged stores within the same second, and a name already taken.
    writeFile(dir.path() / ("prefs.db.unreadable-" + prefs_files::timestamp()), "older");
    for (int i = 0; i < 3; ++i)
    {
        // Each round has its own letter, so the contents show afterwards which file ended up under
        // which name.
        writeFile(file, std::string(2000, static_cast<char>('a' + i)));
        PrefsStore s;
        ASSERT_TRUE(s.open(file));
        ASSERT_FALSE(s.movedAside().empty());
        moved.push_back(s.movedAside());
        s.close();
        // open() has put a new store in place of the damaged one. It goes, along with its log, so
        // that the next round starts with nothing but its own damaged file.
        fs::remove(file);
        fs::remove(dir.path() / "prefs.db-wal");
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(moved[static_cast<size_t>(i)]), std::string(2000, static_cast<char>('a' + i)));
    // Three files from the loop and the older one that had taken the name beforehand.
    EXPECT_EQ(namesWith(dir.path(), "unreadable").size(), 4u);
    // Moving onto a taken name fails instead of replacing it.
    writeFile(dir.path() / "a", "a");
    writeFile(dir.path() / "b", "b");
    EXPECT_EQ(prefs_files::moveNoReplace(dir.path() / "a", dir.path() / "b"), EEXIST);
    EXPECT_EQ(readFile(dir.path() / "b"), "b");
}

// Another program's log, copied beside our store (its frames would replace our pages).
std::string foreignLog(const fs::path& dir)
{
    // A real database is made so that the log has a valid header and checksums; random bytes would
    // be refused for a simpler reason.
    const fs::path other = dir / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE invoices(id INTEGER PRIMARY "
        "KEY, total REAL); INSERT INTO invoices VALUES(1, 9.5);",
        nullptr, nullptr, nullptr);
    // Read while the connection is open: closing the last connection copies the log into the
    // database and deletes it.
    std::string log = readFile(dir / "other.db-wal");
    sqlite3_close(db);
    return log;
}

TEST(PrefsOpen, AForeignLogIsMovedAsideAndTheStoreKeepsItsOwnContent)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGoodStore(file);
    const std::string before = readFile(file);
    const std::string log = foreignLog(dir.path());
    // A WAL header takes 32 bytes, so a longer log holds at least part of a frame and the test is
    // not run with an empty one.
    ASSERT_GT(log.size(), 32u);
    writeFile(dir.path() / "prefs.db-wal", log);

    LogCapture capture;
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    EXPECT_EQ(readFile(file), before); // nothing replayed into it, nothing stamped on it
    ASSERT_FALSE(s.movedAside().empty());
    // What was moved is the log; the store itself stays under its own name.
    EXPECT_EQ(readFile(s.movedAside()), log);
    EXPECT_EQ(s.getInt("EggLikes"), 4321);
    EXPECT_EQ(capture.count(LogLevel::Error, "log that does not belong to it"), 1);
}

TEST(PrefsOpen, ALogThatIsNotSQLitesIsMovedAsideWithAWord)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGoodStore(file);
    // 500 letters do not start with the mark of a SQLite log, so this is told apart from a valid
    // log of another database.
    writeFile(dir.path() / "prefs.db-wal", std::string(500, 'g'));
    LogCapture capture;
    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_EQ(readFile(s.movedAside()), std::string(500, 'g'));
    EXPECT_EQ(s.getInt("EggLikes"), 4321);
    EXPECT_EQ(capture.count(LogLevel::Error, "not SQLite's"), 1);
}

TEST(PrefsOpen, AnEmptyStoreFileIsStartedWithAWarningAndAOneByteFileIsMovedAside)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        // To SQLite a file of no bytes is a new database, so this is no damage: the store starts
        // in it with a warning and nothing is moved.
        writeFile(file, "");
        LogCapture capture;
        PrefsStore s;
        ASSERT_TRUE(s.open(file));
        EXPECT_TRUE(s.movedAside().empty());
        EXPECT_EQ(capture.count(LogLevel::Warning, "is empty"), 1);
        s.setInt("EggLikes", 2);
        ASSERT_TRUE(s.save());
    }
    fs::remove(file);
    {
        // One byte is neither empty nor a database header, so this content is kept under another
        // name.
        writeFile(file, "x");
        LogCapture capture;
        PrefsStore s;
        ASSERT_TRUE(s.open(file));
        ASSERT_FALSE(s.movedAside().empty());
        EXPECT_EQ(readFile(s.movedAside()), "x");
        EXPECT_EQ(capture.count(LogLevel::Error, "was moved to"), 1);
    }
}

struct LinkCase
{
    const char* name;
    void (*make)(const fs::path& dir, const fs::path& outside); // makes dir/prefs.db
    bool opens;
    const char* reason;
};

class PrefsStoreLink : public ::testing::TestWithParam<LinkCase>
{};

TEST_P(PrefsStoreLink, IsFollowedOnlyInsideTheDataFolder)
{
    TempDir dir, elsewhere;
    const fs::path file = dir.path() / "prefs.db";
    GetParam().make(dir.path(), elsewhere.path());
    // Only the "outside" case makes victim.db. In the others the file is missing both times, and
    // the comparison holds without testing anything.
    const std::string outsideBefore = readFile(elsewhere.path() / "victim.db");
    LogCapture capture;
    PrefsStore s;
    EXPECT_EQ(s.open(file), GetParam().opens);
    if (!GetParam().opens)
    {
        EXPECT_NE(s.problem().find(GetParam().reason), std::string::npos) << s.problem();
    }
    EXPECT_TRUE(s.movedAside().empty());
    // A value set after a refused open must not reach the link's target when the store closes.
    s.setInt("EggLikes", 1);
    s.close();
    EXPECT_EQ(readFile(elsewhere.path() / "victim.db"), outsideBefore);
}

INSTANTIATE_TEST_SUITE_P(Links, PrefsStoreLink,
                         ::testing::Values(LinkCase{"outside",
                                                    [](const fs::path& d, const fs::path& o) {
                                                        writeGoodStore(o / "victim.db");
                                                        fs::create_symlink(o / "victim.db", d / "prefs.db");
                                                    },
                                                    false, "outside the data folder"},
                                           LinkCase{"loop",
                                                    [](const fs::path& d, const fs::path&) {
                                                        // The link names itself, so following it never ends
                                                        // at a file.
                                                        fs::create_symlink(d / "prefs.db", d / "prefs.db");
                                                    },
                                                    false, "leads nowhere"},
                                           LinkCase{"dangling",
                                                    [](const fs::path& d, const fs::path&) {
                                                        // The target does not exist, and the store must
                                                        // refuse rather than create a file through the link.
                                                        fs::create_symlink(d / "gone.db", d / "prefs.db");
                                                    },
                                                    false, "leads nowhere"},
                                           LinkCase{"inside",
                                                    [](const fs::path& d, const fs::path&) {
                                                        // A link that stays within the folder is an ordinary
                                                        // way to the store, so this one opens.
                                                        writeGoodStore(d / "saves.db");
                                                        fs::create_symlink(d / "saves.db", d / "prefs.db");
                                                    },
                                                    true, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PrefsOpen, AFolderThatCannotBeReachedIsReportedNotThrown)
{
    TempDir dir;
    // Here the folder and not the file is the loop, so even asking whether the store exists gives
    // an error. The throwing filesystem calls would end the test with an exception.
    fs::create_symlink(dir.path() / "loop", dir.path() / "loop");
    LogCapture capture;
    PrefsStore s;
    EXPECT_FALSE(s.open(dir.path() / "loop" / "prefs.db"));
    EXPECT_FALSE(s.problem().empty());
    EXPECT_EQ(capture.count(LogLevel::Error, "leaves the store as it is"), 1);
    s.setInt("EggLikes", 1);
    EXPECT_EQ(s.getInt("EggLikes"), 1);
}

TEST(PrefsOpen, AMainFileThatNeedsItsLogIsNotTakenForDamage)
{
    // As after a kill during a checkpoint: the log holds a newer copy of a page that the main
    // file has only in part.
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGoodStore(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Closing the last connection would normally copy the log into the main file and delete it.
    // With that turned off, 4322 stays in the log alone, as after a kill.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET value=4322 WHERE key='EggLikes'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(dir.path() / "prefs.db-wal"), 0u);
    std::string bytes = readFile(file);
    ASSERT_GE(bytes.size(), 8192u);
    // With pages of 4096 bytes this overwrites the whole second page. A check of the main file by
    // itself would find damage, while a read through the log finds the newer copy of the page.
    for (size_t i = 4096; i < 8192; ++i)
        bytes[i] = static_cast<char>(i * 31);
    writeFile(file, bytes);

    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    EXPECT_TRUE(s.movedAside().empty());
    // 4322 exists only in the log, so this shows that the log was used and not merely left in
    // place.
    EXPECT_EQ(s.getInt("EggLikes"), 4322);
    EXPECT_EQ(s.getString("Name"), "Pip");
}

TEST(PrefsOpen, AForeignFileWithAHotJournalTakesTheJournalAlong)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // Another program dies in the middle of a transaction that has spilled into its file.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // 400 memos of 500 characters are some 200,000 bytes, far more than a cache of two pages
        // holds. SQLite must therefore write changed pages into the file before the commit, and
        // the journal is needed to undo them.
        sqlite3_exec(
            db,
            "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; CREATE TABLE invoices(id INTEGER PRIMARY "
            "KEY, memo TEXT); BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
            "i<400) INSERT INTO invoices SELECT i, printf('%0500d', i) FROM n;",
            nullptr, nullptr, nullptr);
        _exit(0); // no commit, no rollback
    }
    int status = 0;
    // The child must be gone, and its locks with it, before the journal is read and the store
    // opened.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(fs::exists(dir.path() / "prefs.db-journal"));
    const std::string journal = readFile(dir.path() / "prefs.db-journal");

    PrefsStore s;
    ASSERT_TRUE(s.open(file));
    ASSERT_FALSE(s.movedAside().empty());
    // The journal gets the moved file's new name plus "-journal", the name SQLite looks for, so
    // the other program's data can still be rolled back there.
    fs::path moved = s.movedAside();
    moved += "-journal";
    EXPECT_EQ(readFile(moved), journal);
    // A journal left here would sit beside the new store under the matching name, and SQLite could
    // play the foreign pages into it.
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.db-journal"));
    s.setInt("EggLikes", 8);
    ASSERT_TRUE(s.save());
    s.close();
    // Opening once more shows that the new store is whole and that nothing foreign is found on the
    // second start.
    PrefsStore again;
    ASSERT_TRUE(again.open(file));
    EXPECT_TRUE(again.movedAside().empty());
    EXPECT_EQ(again.getInt("EggLikes"), 8);
}

} // namespace
} // namespace pm
