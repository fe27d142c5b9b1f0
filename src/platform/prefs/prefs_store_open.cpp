// Opening the preferences store: the folder lock, checks made read-only on the bytes as
// found (the main file alone, then with its log), moving aside only what is really damaged
// or foreign, and reporting any other trouble with its reason while touching nothing.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"

namespace pm {

namespace fs = std::filesystem;

namespace {
// "PLMR": tells our store from another program's SQLite file.
constexpr int kApplicationId = 0x504c4d52;
// Without IF NOT EXISTS, a file that already holds the table would fail the creating transaction;
// with it the statement does nothing there.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Only Damaged lets openFile() move the store itself aside; Busy and Unavailable leave it where it
// is, because trouble reading a file says nothing about its content.
enum class Verdict
{
    Good,
    Empty, // a database with nothing in it yet: ours to start
    Damaged,
    Busy,
    Unavailable
};

// The values are complete only when the verdict is Good. A read that fails halfway can leave some
// rows here, so openFile() adopts nothing from a failed check.
struct Check
{
    Verdict verdict = Verdict::Good;
    std::string reason;
    std::unordered_map<std::string, PrefValue> values;
};

// SQLite keeps the primary code in the low byte of an extended one: 517 (SQLITE_BUSY_SNAPSHOT) &
// 0xff is 5, SQLITE_BUSY. Codes not listed fall to Unavailable, so an I/O or permission error
// never gets a store moved aside.
Verdict verdictOf(int rc)
{
    switch (rc & 0xff)
    {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return Verdict::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Verdict::Busy;
    default:
        return Verdict::Unavailable;
    }
}

// Bytes with a meaning in a URI are escaped, or a '?' in a folder name would cut the path short
// and start the query. A space becomes %20 and '?' becomes %3F; the four bytes of buf hold '%',
// two hex digits and the terminator.
std::string uriOf(const fs::path& file, const char* query)
{
    std::string out = "file:";
    for (unsigned char c : file.string())
    {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else
        {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out + "?" + query;
}

// Runs `sql` and hands each row to `row`; returns the SQLite result of the last step.
template <class F> int eachRow(sqlite3* db, const char* sql, F&& row)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // A failed prepare leaves the statement null, so there is nothing to finalize.
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
    // SQLITE_DONE is turned into SQLITE_OK so that callers test one value; an error partway
    // through still comes back after the rows already handed over.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The length comes from SQLite rather than from a terminator, so text with a zero byte inside
// stays whole. A NULL column reads as an empty string.
std::string text(sqlite3_stmt* st, int column)
{
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(st, column)))
             : std::string();
}

// Reads the store through a read-only connection (`query` chooses whether its log is
// read) and judges it: ours, empty, damaged or foreign, or not readable now.
Check inspect(const fs::path& file, const char* query, int busyMs)
{
    Check out;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(uriOf(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // The message belongs to the connection, so it has to be copied before the connection is
    // closed; that is why finish() is given the result of fail() and closes afterwards.
    auto fail = [&](int code) {
        out.verdict = verdictOf(code);
        out.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return out;
    };
    // A failed open can still hand back a connection, which must be closed too.
    if (rc != SQLITE_OK)
    {
        Check c = fail(rc);
        sqlite3_close_v2(db);
        return c;
    }
    // Closing the last connection to a database in WAL mode normally checkpoints its log and
    // deletes it; an inspection must leave both files as they were.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, busyMs);
    auto finish = [&](Check c) {
        sqlite3_close_v2(db);
        return c;
    };
    std::string quick;
    // quick_check gives the single row "ok", or one row for each problem; the first row is enough
    // for the verdict and the log message.
    rc = eachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
        if (quick.empty()) quick = text(st, 0);
    });
    if (rc != SQLITE_OK) return finish(fail(rc));
    if (quick != "ok")
    {
        out.verdict = Verdict::Damaged;
        out.reason = "integrity check: " + quick;
        return finish(out);
    }
    // SQLite reports 0 when no application id was ever set, so 0 alone does not make a file
    // foreign; another nonzero id, or a table not named "prefs", does.
    int id = 0;
    rc = eachRow(db, "PRAGMA application_id", [&](sqlite3_stmt* st) { id = sqlite3_column_int(st, 0); });
    std::string others;
    bool hasPrefs = false;
    if (rc == SQLITE_OK)
        rc = eachRow(db, "SELECT name FROM sqlite_master WHERE type='table'", [&](sqlite3_stmt* st) {
            const std::string name = text(st, 0);
            if (name == "prefs")
                hasPrefs = true;
            else
                others += (others.empty() ? "" : ", ") + name;
        });
    if (rc != SQLITE_OK) return finish(fail(rc));
    if ((id != kApplicationId && id != 0) || !others.empty())
    {
        out.verdict = Verdict::Damaged;
        out.reason = "another program's database (application id " + std::to_string(id) +
                     (others.empty() ? "" : ", tables " + others) + ")";
        return finish(out);
    }
    // With no id and no table nothing was ever stored. Our id without the table is damage, because
    // openForWriting() commits the two in one transaction and an interrupted creation leaves
    // neither.
    if (!hasPrefs)
    {
        out.verdict = id == 0 ? Verdict::Empty : Verdict::Damaged;
        if (id != 0) out.reason = "its table of settings is missing";
        return finish(out);
    }
    rc = eachRow(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* st) {
        std::string key = text(st, 0);
        // The stored type picks the alternative of PrefValue: 0 a whole number, 1 a float, 2 text.
        // A row of another type is left out of memory but stays in the file.
        switch (sqlite3_column_int(st, 1))
        {
        case 0:
            out.values[key] = static_cast<int32_t>(sqlite3_column_int(st, 2));
            break;
        case 1:
            out.values[key] = static_cast<float>(sqlite3_column_double(st, 2));
            break;
        case 2:
            out.values[key] = text(st, 2);
            break;
        default:
            Log::warning("Preferences: key '" + key + "' in " + file.string() +
                         " has an unknown type; skipped");
            break;
        }
    });
    if (rc != SQLITE_OK) return finish(fail(rc));
    return finish(out);
}

// A log that does not start with SQLite's log header cannot belong to any store.
bool isGarbageLog(const fs::path& wal, uintmax_t size)
{
    // The header of a SQLite log takes 32 bytes, so a shorter file cannot hold one.
    if (size < 32) return true;
    std::ifstream in(wal, std::ios::binary);
    unsigned char h[4] = {};
    if (!in.read(reinterpret_cast<char*>(h), 4)) return false; // unreadable is not proof of garbage
    // The bytes are joined highest first, whatever the byte order of the machine: 37 7f 06 82
    // gives 0x377f0682. Both values, which differ in the last bit, are valid starts.
    const uint32_t magic = (uint32_t(h[0]) << 24) | (uint32_t(h[1]) << 16) | (uint32_t(h[2]) << 8) | h[3];
    return magic != 0x377f0682 && magic != 0x377f0683;
}

// A non-empty file that does not start with SQLite's header is no database, however
// short (SQLite itself takes a file shorter than a page for an empty database).
// False only when the file could be read and its start is not the header.
bool mayBeDatabase(const fs::path& file)
{
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                     'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(file, std::ios::binary);
    if (!in) return true; // unreadable is not proof of damage: the open says why
    char h[16] = {};
    in.read(h, 16);
    // The header's closing zero byte counts, hence memcmp over 16 bytes. A 10-byte file gives a
    // gcount of 10 and is refused whatever it holds.
    return in.gcount() == 16 && std::memcmp(h, kHeader, 16) == 0;
}

// Appends to the file name itself, where operator/ would add a path component: "prefs.db" with
// "-wal" gives "prefs.db-wal", the name SQLite looks for beside the store.
fs::path withSuffix(const fs::path& p, const char* suffix)
{
    fs::path out = p;
    out += suffix;
    return out;
}

// Size of a regular file, -1 when absent, -2 when it is something else or cannot be told.
intmax_t fileSize(const fs::path& p, int& err)
{
    // lstat does not follow links, so a symbolic link gives -2 with err 0, and the "> 0" and "==
    // 0" tests of the callers both pass it by.
    struct stat st;
    if (lstat(p.c_str(), &st) != 0)
    {
        err = errno;
        return err == ENOENT ? -1 : -2;
    }
    err = 0;
    return S_ISREG(st.st_mode) ? static_cast<intmax_t>(st.st_size) : -2;
}

// Compares whole path components, so /data/game2/x is not inside /data/game although the text
// begins the same. Both paths must be canonical, since a ".." is not resolved here; the folder
// counts as inside itself.
bool isInside(const fs::path& target, const fs::path& folder)
{
    auto t = target.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++t)
        if (t == target.end() || *t != *f) return false;
    return true;
}
} // namespace

// The reason is worded to follow the path in the log line. This only records and reports; the
// caller still has to return false.
void PrefsStore::unavailable(const std::string& reason)
{
    m_problem = reason;
    Log::error("Preferences: " + m_path.string() + " " + reason +
               "; this run keeps its settings in memory and leaves the store as it is");
}

// With withStore the store moves together with its companions; without it only the log and its
// index move and the store stays. On false, unavailable() has already been called, so callers just
// return.
bool PrefsStore::moveAside(const std::string& what, const std::string& reason, bool withStore)
{
    const std::string suffix = ".unreadable-" + prefs_files::timestamp();
    const fs::path main = withStore ? m_path : withSuffix(m_path, "-wal");
    // Another process can take the free name between the lookup and the move. The move refuses to
    // replace a file, so that shows as EEXIST and a new name is tried, five times at most.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        const fs::path target = prefs_files::freeName(main, suffix);
        const int err = prefs_files::moveNoReplace(main, target);
        if (err == EEXIST) continue; // a file took the name meanwhile: the next one
        if (err != 0)
        {
            unavailable(what + " (" + reason + ") but could not be moved aside (" + std::strerror(err) + ")");
            return false;
        }
        // The store's log, index and rollback journal go with it (a journal left behind would
        // be played into the new store); when only the log was bad, its index goes.
        const char* sides[] = {"-wal", "-shm", "-journal"};
        for (const char* side : sides)
        {
            if (!withStore && std::strcmp(side, "-shm") != 0) continue;
            const fs::path from = withSuffix(m_path, side);
            int e = 0;
            // Only a companion known to be absent is skipped; one whose state cannot be told is
            // still tried, so that a failure gets reported.
            if (fileSize(from, e) == -1) continue;
            // Companions take the new name of the main file plus their usual suffix, so SQLite
            // still finds the log when the moved store is opened for rescue.
            const fs::path to = withStore ? withSuffix(target, side) : withSuffix(target, "-shm");
            if (const int moveErr = prefs_files::moveNoReplace(from, to); moveErr != 0)
            {
                unavailable(what + " (" + reason + "); it was moved to " + target.string() + " but " +
                            from.string() + " could not be (" + std::strerror(moveErr) + ")");
                // The main file has already gone to its new name, so the place is recorded even
                // though the whole move failed.
                m_movedAside = target;
                return false;
            }
        }
        m_movedAside = target;
        Log::error("Preferences: " + m_path.string() + " " + what + " (" + reason + "); it was moved to " +
                   target.string() + (withStore ? " and the game starts from an empty store" : ""));
        return true;
    }
    unavailable(what + " (" + reason + ") but no free name was found to move it aside");
    return false;
}

// Returns true only with the database open for writing. On false the values read so far, if any,
// are still in m_values and the run goes on from memory. The order matters: lock, kind of file,
// log, content, and only then a connection that can write.
bool PrefsStore::openFile()
{
    std::error_code ec;
    // A bare file name has an empty parent path, which can be neither created nor made canonical;
    // "." stands in for it.
    const fs::path folder = m_path.has_parent_path() ? m_path.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    if (ec)
    {
        unavailable("cannot be made: its folder cannot be created (" + ec.message() + ")");
        return false;
    }
    std::string lockError;
    switch (m_lock.acquire(withSuffix(m_path, ".lock"), lockError))
    {
    case prefs_files::FolderLock::Result::HeldElsewhere:
        unavailable("is in use by another copy of the game running on " + folder.string() +
                    "; this copy does not open it");
        return false;
    // Failing to take the lock does not prove that another copy is running, so the open goes on;
    // only HeldElsewhere stops it.
    case prefs_files::FolderLock::Result::Unavailable:
        Log::warning("Preferences: the lock of " + folder.string() + " cannot be taken (" + lockError + ")");
        break;
    case prefs_files::FolderLock::Result::Locked:
        break;
    }

    struct stat st;
    bool fresh = false;
    if (lstat(m_path.c_str(), &st) != 0)
    {
        // Only ENOENT means there is no store. Any other error, such as a folder without search
        // permission, may hide an existing one, so nothing is created.
        if (errno != ENOENT)
        {
            unavailable("cannot be reached (" + std::string(std::strerror(errno)) + ")");
            return false;
        }
        fresh = true;
    }
    else if (S_ISLNK(st.st_mode))
    {
        std::error_code homeEc;
        // A dangling link passes lstat and fails here. It is refused rather than treated as a
        // missing store, as SQLite would otherwise be asked to work through the link.
        const fs::path target = fs::canonical(m_path, ec);
        const fs::path home = fs::canonical(folder, homeEc);
        if (ec || homeEc)
        {
            unavailable("is a symbolic link that leads nowhere (" + (ec ? ec : homeEc).message() + ")");
            return false;
        }
        if (!isInside(target, home))
        {
            unavailable("is a symbolic link to " + target.string() + ", outside the data folder");
            return false;
        }
    }
    else if (!S_ISREG(st.st_mode))
    {
        unavailable("is not a regular file");
        return false;
    }

    const fs::path wal = withSuffix(m_path, "-wal");
    int err = 0;
    const intmax_t walSize = fileSize(wal, err);
    if (!fresh)
    {
        int e = 0;
        const intmax_t size = fileSize(m_path, e);
        // An empty file keeps fresh false: it was here before this open, so the cleanup at the end
        // must not delete it. Its log goes aside first, since a new store must not start next to
        // an old log.
        if (size == 0)
        {
            Log::warning("Preferences: " + m_path.string() +
                         " is empty (0 bytes); a new store is started in it");
            if (walSize > 0 && !moveAside("has a log but no store", "the store file is empty", false))
                return false;
        }
        else if (walSize > 0 && isGarbageLog(wal, static_cast<uintmax_t>(walSize)))
        {
            if (!moveAside("has a log that is not SQLite's", "bad log header", false)) return false;
        }
    }

    Check found;
    if (!fresh)
    {
        int sizeErr = 0;
        // Checked before SQLite sees the file, because a short piece of junk would otherwise pass
        // as an empty database and be written over.
        const bool noHeader = fileSize(m_path, sizeErr) > 0 && !mayBeDatabase(m_path);
        if (noHeader)
        {
            found.verdict = Verdict::Damaged;
            found.reason = "it does not start with a database header";
        }
        else // the main file alone, exactly as found: no log replayed, no locks, nothing written
            found = inspect(m_path, "mode=ro&immutable=1", m_busyTimeoutMs);
        const bool mainAloneReadable = found.verdict == Verdict::Good || found.verdict == Verdict::Empty;
        int e = 0;
        // The log is measured again because it may have been moved aside above. A main file that
        // is busy or unreadable is not tried with its log: its own reason is reported below.
        if (!noHeader && (mainAloneReadable || found.verdict == Verdict::Damaged) && fileSize(wal, e) > 0)
        {
            // With its log. After a kill during a checkpoint the main file alone is not whole
            // and the log holds what it lacks, so the log's verdict is the one that counts.
            Check withLog = inspect(m_path, "mode=ro", m_busyTimeoutMs);
            // The log holds the later commits, so its result replaces the main file's: a volume of
            // 3 in the main file and 5 in the log reads as 5.
            if (withLog.verdict == Verdict::Good || withLog.verdict == Verdict::Empty)
                found = std::move(withLog);
            else if (withLog.verdict == Verdict::Damaged)
            {
                // A main file that is good alone survives a bad log: only the log goes, and its
                // values stand. If both are bad, found stays Damaged and the whole set is moved
                // below.
                if (mainAloneReadable &&
                    !moveAside("has a log that does not belong to it", withLog.reason, false))
                {
                    adopt(found.values);
                    applyValueCheck();
                    return false;
                }
            }
            else
            {
                // These values may lack the latest saves, which are still in the log, but they
                // serve this run better than none. Nothing is moved, so a later start can read the
                // log.
                if (mainAloneReadable) adopt(found.values);
                applyValueCheck();
                unavailable(std::string(withLog.verdict == Verdict::Busy ? "is busy" : "cannot be read") +
                            " (" + withLog.reason + ")");
                return false;
            }
        }
        if (found.verdict == Verdict::Damaged)
        {
            // Recognised by the opening words of the reason written in inspect(); the two must be
            // changed together. It affects only the wording of the report.
            const bool foreign = found.reason.rfind("another program", 0) == 0;
            if (!moveAside(foreign ? "is another program's file" : "is damaged", found.reason, true))
                return false;
            // The path is free now, so a store is created as on a first run. Resetting found drops
            // rows read before the damage was met.
            fresh = true;
            found = Check{};
        }
        else if (found.verdict == Verdict::Busy || found.verdict == Verdict::Unavailable)
        {
            unavailable(std::string(found.verdict == Verdict::Busy ? "is busy" : "cannot be read") + " (" +
                        found.reason + ")");
            return false;
        }
    }
    // Done before the writable open, so a store that can be read but not written still gives the
    // run its settings.
    adopt(found.values);
    applyValueCheck();

    std::string reason;
    // An Empty store also needs its table, but the local fresh stays false for it, so a failure
    // below deletes only files that this open created.
    if (openForWriting(fresh || found.verdict == Verdict::Empty, reason)) return true;
    // The statement goes before its connection: sqlite3_close_v2 keeps a connection alive while a
    // statement is left, and the files are removed next. Both calls accept null.
    sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (fresh)
        for (const char* side : {"", "-wal", "-shm", "-journal"}) // the file this open made, not a save
            fs::remove(withSuffix(m_path, side), ec);
    unavailable((fresh ? "cannot be created (" : "cannot be written (") + reason + ")");
    return false;
}

bool PrefsStore::openForWriting(bool fresh, std::string& reason)
{
    // Without the create flag, a store that vanished since the checks gives an error instead of a
    // silent new file.
    const int flags = SQLITE_OPEN_READWRITE | (fresh ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
    auto failed = [&](int code) {
        reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
        if ((code & 0xff) == SQLITE_BUSY) reason = "busy: " + reason;
        return false;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    // A file opened read-only by SQLite (a read-only file or file system) says so here.
    if (sqlite3_db_readonly(m_db, "main") == 1)
    {
        reason = "it is read-only";
        return false;
    }
    auto exec = [&](const std::string& sql) {
        rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
        return rc == SQLITE_OK;
    };
    std::string mode;
    rc = eachRow(m_db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { mode = text(st, 0); });
    if (rc != SQLITE_OK) return failed(rc);
    if (mode != "wal")
    {
        reason = "its log cannot be made (journal mode " + mode + ")";
        return false;
    }
    // Automatic checkpoints are off, so commits gather in the log until a checkpoint is asked for
    // or the last connection closes.
    if (!exec("PRAGMA synchronous=NORMAL") || !exec("PRAGMA wal_autocheckpoint=0")) return failed(rc);
    // The chain stops at the first failing statement, whose code stays in rc. Table and id are
    // committed together, which inspect() relies on to tell an empty store from a damaged one.
    if (fresh && !(exec("BEGIN IMMEDIATE") && exec(kCreateTable) &&
                   exec("PRAGMA application_id=" + std::to_string(kApplicationId)) && exec("COMMIT")))
    {
        // The message is taken before ROLLBACK, which would replace it. If BEGIN itself failed,
        // the rollback has nothing to undo and its error is ignored.
        const bool f = failed(rc);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return f;
    }
    // One statement serves new and existing keys; type and value are replaced together, so a key
    // that changes from number to text never keeps its old type.
    rc = sqlite3_prepare_v3(m_db,
                            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                            "DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    m_fileId = prefs_files::fileId(m_path);
    return true;
}

// Overwrites the value of a key already in m_values and leaves the rest of that entry alone. The
// values are moved out, so the caller's map must not be read for them afterwards.
void PrefsStore::adopt(std::unordered_map<std::string, PrefValue>& values)
{
    for (auto& [key, value] : values)
        m_values[key].value = std::move(value);
}

void PrefsStore::applyValueCheck()
{
    if (!m_valueCheck) return;
    for (auto it = m_values.begin(); it != m_values.end();)
    {
        // An empty answer accepts the value; any other text is the reason for refusing it, worded
        // to follow the path in the log.
        const std::string why = m_valueCheck(it->first, it->second.value);
        if (why.empty())
        {
            ++it;
            continue;
        }
        Log::warning("Preferences: '" + it->first + "' in " + m_path.string() + " " + why +
                     "; it reads as absent");
        // Only the entry in memory goes; the row in the file is not touched. erase() returns the
        // next entry, so this branch must not advance the iterator again.
        it = m_values.erase(it);
    }
}

} // namespace pm
