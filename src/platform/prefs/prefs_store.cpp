// SQLite-backed preferences: memory reads, frame writes merged into one pending batch per
// hand-over, a writer thread that commits, retries what failed and bounds its log.
#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>
#include <utility>

#include "platform/log/log.h"

namespace pm {

namespace {
enum RowType : int
{
    kInt = 0,
    kFloat = 1,
    kString = 2
};
// While the game writes, the writer looks for work this often and the frame never has to
// wake it; after a quiet half second it sleeps until woken.
constexpr auto kPoll = std::chrono::milliseconds(4);
constexpr int kPollRounds = 125;
constexpr auto kRetryEvery = std::chrono::seconds(1);
// Batches up to this size are searched row by row; larger ones build a key index.
constexpr size_t kLinearRows = 24;

int walHook(void* arg, sqlite3*, const char*, int pages)
{
    *static_cast<int*>(arg) = pages;
    return SQLITE_OK;
}
} // namespace

// [SECTION] batches

PrefsStore::Row& PrefsStore::Batch::rowFor(const std::string* key)
{
    if (count <= kLinearRows)
    {
        for (size_t i = 0; i < count; ++i)
            if (rows[i].key == key) return rows[i];
    }
    else
    {
        if (!indexed)
        {
            index.clear();
            for (size_t i = 0; i < count; ++i)
                index.emplace(rows[i].key, i);
            indexed = true;
        }
        if (auto it = index.find(key); it != index.end()) return rows[it->second];
    }
    return append(key);
}

PrefsStore::Row& PrefsStore::Batch::append(const std::string* key)
{
    if (count == rows.size()) rows.emplace_back();
    Row& row = rows[count++];
    row.key = key;
    row.type = -1; // no value yet
    if (indexed) index.emplace(key, count - 1);
    return row;
}

void PrefsStore::Batch::setInt(Row& row, int32_t value)
{
    row.type = kInt;
    row.bits = value;
}

void PrefsStore::Batch::setFloat(Row& row, float value)
{
    row.type = kFloat;
    row.bits = std::bit_cast<int32_t>(value);
}

void PrefsStore::Batch::setText(Row& row, std::string_view value)
{
    // A text written again in the same batch reuses its slot.
    if (row.type != kString)
    {
        if (textCount == texts.size()) texts.emplace_back();
        row.type = kString;
        row.bits = static_cast<int32_t>(textCount++);
    }
    texts[static_cast<size_t>(row.bits)].assign(value);
}

void PrefsStore::Batch::mergeFrom(const Batch& newer)
{
    for (size_t i = 0; i < newer.count; ++i)
    {
        const Row& from = newer.rows[i];
        Row& to = rowFor(from.key);
        if (from.type == kString)
            setText(to, newer.texts[static_cast<size_t>(from.bits)]);
        else
        {
            to.type = from.type;
            to.bits = from.bits;
        }
    }
}

void PrefsStore::Batch::clear()
{
    count = 0;
    textCount = 0;
    if (indexed) index.clear();
    indexed = false;
}

PrefsStore::~PrefsStore()
{
    close();
}

bool PrefsStore::open(const std::filesystem::path& file)
{
    close();
    m_path = file;
    m_movedAside.clear();
    m_problem.clear();
    m_values.clear();
    m_keyNames.clear();
    m_notWritten.clear();
    m_pending->clear();
    m_inbox->clear();
    m_work->clear();
    m_retry->clear();
    m_failing = false;
    m_unsaved = 0;
    m_spaceBound = std::numeric_limits<int>::max();
    if (file.empty())
    {
        // No data folder could be found or made (no home folder): nothing is written where
        // the game happens to run from.
        m_problem = "has no data folder";
        Log::error(
            "Preferences: no data folder could be found or made; this run keeps its settings in memory");
        return false;
    }
    if (!openFile())
    {
        m_lock.release();
        return false;
    }
    m_walPages = 0;
    sqlite3_wal_hook(m_db, walHook, &m_walPages);
    m_stop.store(false);
    m_inboxHasRows = false;
    m_writing = true;
    m_writer = std::thread([this] { writerLoop(); });
    return true;
}

void PrefsStore::close()
{
    if (m_writer.joinable())
    {
        {
            std::lock_guard lock(m_mutex);
            lockInbox();
            handOverLocked();
            unlockInbox();
            m_stop.store(true);
            ++m_requested;
            m_handOvers.fetch_add(1);
        }
        wakeWriter();
        m_writer.join();
        m_writing = false;
        reportUnsaved();
    }
    else if (!m_problem.empty() && !m_notWritten.empty())
    {
        Log::error(
            "Preferences: " + std::to_string(m_notWritten.size()) +
            " settings changed in this run were not saved (" +
            (m_path.empty() ? std::string("there is no data folder") : m_path.string() + " " + m_problem) +
            ")");
        m_notWritten.clear();
    }
    sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_lock.release();
}

void PrefsStore::reportUnsaved()
{
    if (m_retry->count == 0) return;
    std::string keys;
    for (size_t i = 0; i < m_retry->count && i < 8; ++i)
        keys += (i ? ", " : "") + *m_retry->rows[i].key;
    if (m_retry->count > 8) keys += " and " + std::to_string(m_retry->count - 8) + " more";
    Log::error("Preferences: " + std::to_string(m_retry->count) + " settings could not be saved to " +
               m_path.string() + " (" + m_writeError + "): " + keys);
    m_retry->clear();
}

void PrefsStore::setValueCheck(ValueCheck check)
{
    m_valueCheck = std::move(check);
    applyValueCheck();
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
    const int32_t* v = std::get_if<int32_t>(&it->second.value);
    return v ? *v : defaultValue;
}

float PrefsStore::getFloat(std::string_view key, float defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second.value);
    return v ? *v : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : std::string(defaultValue);
}

PrefsStore::ValueMap::iterator PrefsStore::entryFor(std::string_view key)
{
    auto it = m_values.find(key);
    if (it == m_values.end()) it = m_values.emplace(std::string(key), Entry{}).first;
    return it;
}

// The row of this frame's batch that holds the entry's latest write (added on its first
// write of the frame), or null when nothing is written.
PrefsStore::Row* PrefsStore::pendingRow(ValueMap::iterator it)
{
    if (!m_writing)
    {
        if (!m_problem.empty() && m_notWritten.find(it->first) == m_notWritten.end())
            m_notWritten.emplace(it->first);
        return nullptr;
    }
    // One row per key: the entry remembers its row in this batch, so a later write of the
    // frame replaces the earlier one without a search.
    Entry& entry = it->second;
    Batch& batch = *m_pending;
    if (entry.batch == m_pendingBatch && entry.row < batch.count) return &batch.rows[entry.row];
    if (!entry.name) entry.name = &*m_keyNames.emplace(it->first).first;
    entry.batch = m_pendingBatch;
    entry.row = static_cast<uint32_t>(batch.count);
    return &batch.append(entry.name);
}

void PrefsStore::setInt(std::string_view key, int32_t value)
{
    auto it = entryFor(key);
    it->second.value = value;
    if (Row* row = pendingRow(it)) m_pending->setInt(*row, value);
}

void PrefsStore::setFloat(std::string_view key, float value)
{
    auto it = entryFor(key);
    it->second.value = value;
    if (Row* row = pendingRow(it)) m_pending->setFloat(*row, value);
}

void PrefsStore::setString(std::string_view key, std::string_view value)
{
    auto it = entryFor(key);
    if (std::string* s = std::get_if<std::string>(&it->second.value))
        s->assign(value);
    else
        it->second.value.emplace<std::string>(value);
    if (Row* row = pendingRow(it)) m_pending->setText(*row, value);
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::all() const
{
    std::vector<std::pair<std::string, PrefValue>> out;
    out.reserve(m_values.size());
    for (const auto& [key, entry] : m_values)
        out.emplace_back(key, entry.value);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void PrefsStore::lockInbox()
{
    // Held by the other side only for a swap or a merge.
    while (m_inboxBusy.exchange(true, std::memory_order_acquire))
        std::this_thread::yield();
}

// The pending rows join the writer's inbox: a swap when it is empty, else a merge.
void PrefsStore::handOverLocked()
{
    if (m_pending->count == 0) return;
    if (!m_inboxHasRows)
        std::swap(m_inbox, m_pending); // the writer left the inbox empty
    else
        m_inbox->mergeFrom(*m_pending);
    m_inboxHasRows = true;
    m_pending->clear();
    ++m_pendingBatch; // the entries' rows were in the batch handed over
    m_handOvers.fetch_add(1);
}

void PrefsStore::wakeWriter()
{
    // Taking the poll lock orders this after the writer's last look at the hand-over count,
    // so the notification cannot fall between its look and its wait.
    {
        std::lock_guard poll(m_pollMutex);
    }
    m_pollCv.notify_one();
}

void PrefsStore::endFrame()
{
    if (!m_writing || m_pending->count == 0) return;
    // The writer holds the inbox only to swap batches; if it has it now, this frame's rows
    // stay pending and go with the next frame's, still in one commit.
    if (!tryLockInbox()) return;
    handOverLocked();
    unlockInbox();
    // While the game writes, the writer looks for work by itself; only a writer gone to sleep
    // after a quiet spell is woken (the wake-up costs the frame a system call).
    if (m_writerAsleep.load()) wakeWriter();
}

void PrefsStore::request(bool durable, bool checkpoint)
{
    {
        std::lock_guard lock(m_mutex);
        lockInbox();
        handOverLocked();
        unlockInbox();
        m_durableAsked = m_durableAsked || durable;
        m_checkpointAsked = m_checkpointAsked || checkpoint;
        ++m_requested;
        m_handOvers.fetch_add(1);
    }
    wakeWriter();
}

bool PrefsStore::save()
{
    if (!m_writer.joinable()) return false;
    std::unique_lock lock(m_mutex);
    lockInbox();
    handOverLocked();
    unlockInbox();
    m_durableAsked = true;
    m_checkpointAsked = true;
    const uint64_t ticket = ++m_requested;
    m_handOvers.fetch_add(1);
    wakeWriter();
    m_done.wait(lock, [&] { return m_answered >= ticket; });
    return m_unsaved == 0;
}

void PrefsStore::checkpointSoon()
{
    if (m_writer.joinable()) request(false, true);
}

size_t PrefsStore::unsavedCount() const
{
    std::lock_guard lock(m_mutex);
    return m_unsaved;
}

// [SECTION] writer thread

void PrefsStore::writerLoop()
{
    // The writer watches one counter of hand-overs and takes the store's lock only when it
    // moved, so between frames it leaves the frame's data alone.
    uint64_t seen = 0;
    int quietRounds = 0;
    auto changed = [&] { return m_handOvers.load() != seen || m_stop.load(); };
    for (;;)
    {
        bool retryOnly = false;
        if (!changed())
        {
            std::unique_lock poll(m_pollMutex);
            if (quietRounds < kPollRounds)
            {
                m_pollCv.wait_for(poll, kPoll, changed);
                if (!changed())
                {
                    ++quietRounds;
                    continue;
                }
            }
            else
            {
                m_writerAsleep.store(true);
                if (m_retry->count > 0)
                    m_pollCv.wait_for(poll, kRetryEvery, changed);
                else
                    m_pollCv.wait(poll, changed);
                m_writerAsleep.store(false);
                if (!changed() && m_retry->count == 0) continue;
                retryOnly = !changed(); // space may have come back: try the held rows again
            }
        }
        if (!retryOnly) quietRounds = 0;
        std::unique_lock lock(m_mutex);
        lockInbox();
        seen = m_handOvers.load();
        std::swap(m_work, m_inbox);
        m_inboxHasRows = false;
        unlockInbox();
        const uint64_t ticket = m_requested;
        const bool durable = std::exchange(m_durableAsked, false);
        const bool stopping = m_stop.load();
        const bool checkpoint = std::exchange(m_checkpointAsked, false) || stopping;
        lock.unlock();

        const auto t0 = std::chrono::steady_clock::now();
        writerPass(durable, checkpoint);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();

        lock.lock();
        if (m_recordCommitTimes && m_commitTimes.size() < 100000) m_commitTimes.push_back(us);
        m_answered = ticket;
        m_unsaved = m_retry->count;
        m_done.notify_all();
        if (stopping)
        {
            lockInbox();
            const bool rest = m_inboxHasRows;
            unlockInbox();
            if (!rest) break;
        }
        lock.unlock();
    }
}

void PrefsStore::writerPass(bool durable, bool checkpoint)
{
    // Rows held from a failed commit are older than the new ones: the new values win.
    Batch* batch = m_work.get();
    if (m_retry->count > 0)
    {
        m_retry->mergeFrom(*m_work);
        m_work->clear();
        batch = m_retry.get();
    }
    if (batch->count > 0)
    {
        std::string error;
        bool ok;
        if (prefs_files::fileId(m_path) != m_fileId)
        {
            ok = false;
            error = "the store file was deleted or replaced while the game ran";
        }
        else
        {
            ok = commit(*batch, durable, error);
            // On a disk smaller than the log's bound the log itself fills it: fold what it
            // holds into the main file so its space returns, then write again.
            if (!ok)
                if (const int folded = foldLogForSpace())
                {
                    error.clear();
                    ok = commit(*batch, durable, error);
                    // The disk held about `folded` pages of log: from now on it is folded at
                    // half that, so the game does not fill the disk again.
                    if (ok)
                    {
                        m_spaceBound = std::max(4, folded / 2);
                        Log::info("Preferences: the disk filled up; the log was folded into " +
                                  m_path.string() + " and writing goes on (the log is now kept under " +
                                  std::to_string(m_spaceBound) + " pages)");
                    }
                }
        }
        if (ok)
        {
            if (m_failing)
                Log::info("Preferences: writing " + m_path.string() +
                          " works again; the held settings are saved");
            m_failing = false;
            batch->clear();
        }
        else
        {
            if (!m_failing)
                Log::error("Preferences: writing " + m_path.string() + " failed (" + error +
                           "); the latest value of each setting is held and written when it works again");
            m_failing = true;
            m_writeError = error;
            if (batch == m_work.get()) std::swap(m_retry, m_work);
        }
        m_work->clear();
    }
    // The log is folded into the main file when asked or once it passes its bound, here on
    // the writer, never on the frame.
    if ((checkpoint || m_walPages >= std::min(m_checkpointPages, m_spaceBound)) && !m_failing) foldLog();
}

bool PrefsStore::foldLog()
{
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        return false;
    m_walPages = 0;
    return true;
}

int PrefsStore::foldLogForSpace()
{
    // Nothing to give back when the log is empty; while the disk stays full the fold is
    // tried once a second, not at every frame. Returns the pages folded.
    if (m_walPages == 0) return 0;
    const auto now = std::chrono::steady_clock::now();
    if (m_failing && now - m_lastFold < kRetryEvery) return 0;
    m_lastFold = now;
    const int pages = m_walPages;
    return foldLog() ? pages : 0;
}

bool PrefsStore::commit(const Batch& batch, bool durable, std::string& error)
{
    sqlite3_stmt* st = m_upsert;
    auto exec = [&](const char* sql) {
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && error.empty()) error = sqlite3_errmsg(m_db);
        return rc == SQLITE_OK;
    };
    if (durable) exec("PRAGMA synchronous=FULL");
    bool ok = exec("BEGIN IMMEDIATE");
    for (size_t i = 0; ok && i < batch.count; ++i)
    {
        const Row& row = batch.rows[i];
        sqlite3_bind_text(st, 1, row.key->data(), static_cast<int>(row.key->size()), SQLITE_STATIC);
        sqlite3_bind_int(st, 2, row.type);
        if (row.type == kInt)
            sqlite3_bind_int(st, 3, row.bits);
        else if (row.type == kFloat)
            sqlite3_bind_double(st, 3, static_cast<double>(std::bit_cast<float>(row.bits)));
        else
        {
            const std::string& s = batch.texts[static_cast<size_t>(row.bits)];
            sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        if (!ok) error = sqlite3_errmsg(m_db);
        sqlite3_reset(st);
    }
    ok = ok && exec("COMMIT");
    if (!ok && !sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (durable) sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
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
