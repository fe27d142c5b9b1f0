// SQLite-backed preferences: memory reads, batched writes on a writer thread,
// damaged files moved aside.
#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/log/log.h"

namespace pm {

namespace {
// "PLMR": tells our store from another program's SQLite file.
constexpr int kApplicationId = 0x504c4d52;
enum RowType : int
{
    kInt = 0,
    kFloat = 1,
    kString = 2
};

bool exec(sqlite3* db, const char* sql, std::string* error = nullptr)
{
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

// First column of the first row of a query, as text; empty on error.
std::string queryText(sqlite3* db, const char* sql, std::string& error)
{
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
    {
        error = sqlite3_errmsg(db);
        return out;
    }
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
    {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
    }
    else if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return out;
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
} // namespace

PrefsStore::~PrefsStore()
{
    close();
}

bool PrefsStore::open(const std::filesystem::path& file)
{
    close();
    m_path = file;
    m_movedAside.clear();
    m_values.clear();
    m_pending.count = 0;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!openFile())
    {
        Log::error("Preferences: cannot open a store at " + m_path.string() +
                   "; this run keeps its settings in memory");
        return false;
    }
    m_stop = false;
    m_writer = std::thread([this] { writerLoop(); });
    return true;
}

bool PrefsStore::openFile()
{
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const bool existed = std::filesystem::exists(m_path);
        std::string reason;
        if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
        {
            reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            m_db = nullptr;
            if (!existed) return false; // nothing to move aside: the folder itself is the problem
            moveAside(reason);
            continue;
        }
        sqlite3_busy_timeout(m_db, 2000);
        bool ok = true;
        const std::string check = queryText(m_db, "PRAGMA quick_check", reason);
        if (check != "ok")
        {
            ok = false;
            if (reason.empty()) reason = "integrity check: " + check;
        }
        if (ok)
        {
            const std::string id = queryText(m_db, "PRAGMA application_id", reason);
            const std::string tables = queryText(
                m_db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name<>'prefs'", reason);
            if (!reason.empty())
                ok = false;
            else if (id != std::to_string(kApplicationId) && !(id == "0" && tables == "0"))
            {
                ok = false;
                reason = "not a Pellowmere preferences store (application id " + id + ")";
            }
        }
        if (ok)
            ok = exec(m_db, "PRAGMA journal_mode=WAL", &reason) &&
                 exec(m_db, "PRAGMA synchronous=NORMAL", &reason) &&
                 exec(m_db, "PRAGMA wal_autocheckpoint=0", &reason) &&
                 exec(m_db,
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                      "NULL, value)"
                      " WITHOUT ROWID",
                      &reason) &&
                 exec(m_db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str(), &reason) &&
                 loadAll(reason);
        if (ok)
            ok = sqlite3_prepare_v3(m_db,
                                    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                                    "DO UPDATE SET type = excluded.type, value = excluded.value",
                                    -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) == SQLITE_OK;
        if (ok) return true;
        sqlite3_close(m_db);
        m_db = nullptr;
        m_values.clear();
        moveAside(reason);
    }
    return false;
}

void PrefsStore::moveAside(const std::string& reason)
{
    const std::string suffix = ".unreadable-" + timestamp();
    std::filesystem::path target = m_path;
    target += suffix;
    std::error_code ec;
    std::filesystem::rename(m_path, target, ec);
    for (const char* side : {"-wal", "-shm"})
    {
        std::filesystem::path from = m_path, to = target;
        from += side;
        to += side;
        std::error_code ignored;
        if (std::filesystem::exists(from)) std::filesystem::rename(from, to, ignored);
    }
    const std::string msg = "Preferences: " + m_path.string() + " is not a readable store (" + reason +
                            "); it was moved to " + target.string() +
                            " and the game starts from an empty store";
    m_movedAside = ec ? std::filesystem::path{} : target;
    Log::error(ec ? msg + " [moving it failed: " + ec.message() + "]" : msg);
    std::fprintf(stderr, "%s\n", msg.c_str());
}

bool PrefsStore::loadAll(std::string& reason)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
    {
        reason = sqlite3_errmsg(m_db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key = reinterpret_cast<const char*>(k);
        switch (sqlite3_column_int(st, 1))
        {
        case kInt:
            m_values[key] = static_cast<int32_t>(sqlite3_column_int(st, 2));
            break;
        case kFloat:
            m_values[key] = static_cast<float>(sqlite3_column_double(st, 2));
            break;
        case kString: {
            const unsigned char* t = sqlite3_column_text(st, 2);
            m_values[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
            break;
        }
        default:
            Log::warning("Preferences: key '" + key + "' has an unknown type and was skipped");
            break;
        }
    }
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(m_db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void PrefsStore::close()
{
    if (m_writer.joinable())
    {
        submit(false, true, true);
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_writer.join();
    }
    sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    m_queue.clear();
}

// [SECTION] reads and writes (frame thread)

bool PrefsStore::hasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

int32_t PrefsStore::getInt(std::string_view key, int32_t defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::getFloat(std::string_view key, float defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

template <class V> void PrefsStore::write(std::string_view key, V&& value)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        m_values.emplace(std::string(key), PrefValue(value));
    else
        it->second = value;
    // One row per key per frame: a later write in the same frame replaces the earlier one.
    for (size_t i = 0; i < m_pending.count; ++i)
        if (m_pending.rows[i].key == key)
        {
            m_pending.rows[i].value = value;
            return;
        }
    if (m_pending.count == m_pending.rows.size()) m_pending.rows.emplace_back();
    Row& row = m_pending.rows[m_pending.count++];
    row.key.assign(key);
    row.value = value;
}

void PrefsStore::setInt(std::string_view key, int32_t value)
{
    write(key, value);
}
void PrefsStore::setFloat(std::string_view key, float value)
{
    write(key, value);
}
void PrefsStore::setString(std::string_view key, std::string_view value)
{
    write(key, std::string(value));
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::all() const
{
    std::vector<std::pair<std::string, PrefValue>> out(m_values.begin(), m_values.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void PrefsStore::endFrame()
{
    if (m_pending.count == 0) return;
    if (!m_writer.joinable())
    {
        m_pending.count = 0; // in-memory only
        return;
    }
    submit(false, false, false);
}

void PrefsStore::save()
{
    submit(true, true, true);
}
void PrefsStore::checkpointSoon()
{
    submit(false, true, false);
}

void PrefsStore::submit(bool durable, bool checkpoint, bool wait)
{
    if (!m_writer.joinable())
    {
        m_pending.count = 0;
        return;
    }
    std::unique_lock lock(m_mutex);
    m_pending.durable = durable;
    m_pending.checkpoint = checkpoint;
    m_queue.push_back(std::move(m_pending));
    if (!m_spare.empty())
    {
        m_pending = std::move(m_spare.back());
        m_spare.pop_back();
    }
    else
        m_pending = Batch{};
    m_pending.count = 0;
    const uint64_t ticket = ++m_submitted;
    m_wake.notify_one();
    if (wait) m_done.wait(lock, [&] { return m_committed >= ticket; });
}

// [SECTION] writer thread

void PrefsStore::writerLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) break; // stopping with nothing left
        Batch batch = std::move(m_queue.front());
        m_queue.erase(m_queue.begin());
        lock.unlock();
        const auto t0 = std::chrono::steady_clock::now();
        commit(batch);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        lock.lock();
        if (m_recordCommitTimes && m_commitTimes.size() < 100000) m_commitTimes.push_back(us);
        batch.count = 0;
        m_spare.push_back(std::move(batch));
        ++m_committed;
        m_done.notify_all();
    }
}

bool PrefsStore::commit(const Batch& batch)
{
    sqlite3_stmt* st = m_upsert;
    std::string error;
    bool ok = st != nullptr;
    if (batch.durable) exec(m_db, "PRAGMA synchronous=FULL");
    ok = ok && exec(m_db, "BEGIN IMMEDIATE", &error);
    auto bindRow = [&](const Row& row) {
        sqlite3_bind_text(st, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        if (const int32_t* i = std::get_if<int32_t>(&row.value))
        {
            sqlite3_bind_int(st, 2, kInt);
            sqlite3_bind_int(st, 3, *i);
        }
        else if (const float* f = std::get_if<float>(&row.value))
        {
            sqlite3_bind_int(st, 2, kFloat);
            sqlite3_bind_double(st, 3, static_cast<double>(*f));
        }
        else
        {
            const std::string& s = std::get<std::string>(row.value);
            sqlite3_bind_int(st, 2, kString);
            sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        const bool stepped = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        return stepped;
    };
    for (size_t i = 0; ok && i < m_failed.size(); ++i)
        ok = bindRow(m_failed[i]);
    for (size_t i = 0; ok && i < batch.count; ++i)
        ok = bindRow(batch.rows[i]);
    if (ok) ok = exec(m_db, "COMMIT", &error);
    if (!ok)
    {
        if (error.empty()) error = sqlite3_errmsg(m_db);
        exec(m_db, "ROLLBACK");
        Log::error("Preferences: writing " + m_path.string() + " failed (" + error +
                   "); retrying with the next write");
        for (size_t i = 0; i < batch.count; ++i)
            m_failed.push_back(batch.rows[i]);
    }
    else
        m_failed.clear();
    if (batch.durable) exec(m_db, "PRAGMA synchronous=NORMAL");
    if (batch.checkpoint) exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)");
    return ok;
}

void PrefsStore::recordCommitTimes(bool on)
{
    std::lock_guard lock(m_mutex);
    m_recordCommitTimes = on;
}

std::vector<double> PrefsStore::takeCommitTimes()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_commitTimes, {});
}

} // namespace pm
