// The preferences store: 32-bit ints, floats and strings under text keys, kept in one
// SQLite file. Reads come from memory; the writes of a frame are committed together as
// one transaction by a writer thread, so a write costs the frame microseconds and a kill
// loses at most the frames in flight. A file that is really damaged or another program's
// is moved aside as it was found, never overwritten; any other trouble leaves it alone.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/prefs/prefs_files.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pm {

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefsStore
{
public:
    // Says why a value read from the file cannot be used (empty when it can).
    using ValueCheck = std::function<std::string(std::string_view key, const PrefValue& value)>;

    PrefsStore() = default;
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (or creates) the store at `file`. A damaged or foreign file is moved to
    // "<file>.unreadable-<timestamp>[-n]" and an empty store is started. A store that is
    // read-only, busy, in use by another copy of the game or otherwise unavailable is left
    // as it is: the values it could read are kept in memory and nothing is written.
    // Returns true when the store is open for writing.
    bool open(const std::filesystem::path& file);
    // Writes what is pending, checkpoints, closes and says what could not be saved.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const std::filesystem::path& path() const { return m_path; }
    // The file a damaged store (or its log) was moved to at the last open, if any.
    const std::filesystem::path& movedAside() const { return m_movedAside; }
    // Why the last open left the store unwritten; empty when it is open or never opened.
    const std::string& problem() const { return m_problem; }

    // Installed by the game: values the check refuses read as absent, with a warning.
    // Applies to the values in memory now and at every later open.
    void setValueCheck(ValueCheck check);

    bool hasKey(std::string_view key) const;
    // A key stored with another type reads as the default.
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Every key and value, for dumps and tests.
    std::vector<std::pair<std::string, PrefValue>> all() const;

    // Hands this frame's writes to the writer thread; called once at the end of each frame.
    // Never waits: batches the writer has not taken yet merge, the latest value per key.
    void endFrame();
    // Makes everything written so far durable on disk (waits for the writer); false when
    // some of it could not be written (it stays pending and is tried again).
    bool save();
    // Asks the writer to fold its log into the main file (focus loss, pause); does not wait.
    void checkpointSoon();
    // Keys the writer holds because writing them failed (as of its last pass).
    size_t unsavedCount() const;

    // The writer folds the log into the main file once it holds this many pages.
    void setCheckpointPages(int pages) { m_checkpointPages = pages; }
    // How long an open waits for a store another program holds (milliseconds).
    void setBusyTimeout(int ms) { m_busyTimeoutMs = ms; }

    // For benchmarks: record how many microseconds each commit takes (off by default).
    void recordCommitTimes(bool on);
    std::vector<double> takeCommitTimes();

private:
    // A pending write: the key (interned, so the same key is the same pointer), its type and
    // its bits (an int, a float's bits, or where its text is in the batch's texts). Sixteen
    // bytes, so a frame's writes touch few cache lines the writer has read.
    struct Row
    {
        const std::string* key = nullptr;
        int32_t type = 0;
        int32_t bits = 0;
    };
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The latest value per key. Rows and texts are reused (texts keep their capacity), so a
    // frame's writes do not allocate once the store has warmed up; the index is built only
    // when a large batch is merged into.
    struct Batch
    {
        std::vector<Row> rows;
        size_t count = 0;
        std::vector<std::string> texts;
        size_t textCount = 0;
        std::unordered_map<const std::string*, size_t> index;
        bool indexed = false;

        Row& rowFor(const std::string* key);
        Row& append(const std::string* key);
        void setInt(Row& row, int32_t value);
        void setFloat(Row& row, float value);
        void setText(Row& row, std::string_view value);
        void mergeFrom(const Batch& newer);
        void clear();
    };
    // A value in memory, and where its latest write waits in the frame's batch.
    struct Entry
    {
        PrefValue value;
        const std::string* name = nullptr; // the interned key, once written
        uint32_t row = 0;
        uint64_t batch = 0; // the batch `row` is in; stale once that batch is handed over
    };
    using ValueMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    // Opening (prefs_store_open.cpp).
    bool openFile();
    bool openForWriting(bool fresh, std::string& reason);
    bool moveAside(const std::string& what, const std::string& reason, bool withStore);
    void adopt(std::unordered_map<std::string, PrefValue>& values);
    void applyValueCheck();
    void unavailable(const std::string& reason);

    ValueMap::iterator entryFor(std::string_view key);
    Row* pendingRow(ValueMap::iterator it);
    bool tryLockInbox() { return !m_inboxBusy.exchange(true, std::memory_order_acquire); }
    void lockInbox();
    void unlockInbox() { m_inboxBusy.store(false, std::memory_order_release); }
    void handOverLocked(); // with the inbox locked
    void wakeWriter();
    void request(bool durable, bool checkpoint);
    void writerLoop();
    void writerPass(bool durable, bool checkpoint);
    bool commit(const Batch& batch, bool durable, std::string& error);
    bool foldLog();
    int foldLogForSpace();
    void reportUnsaved();

    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
    std::string m_problem;
    ValueCheck m_valueCheck;
    prefs_files::FolderLock m_lock;
    prefs_files::FileId m_fileId;
    int m_checkpointPages = 1000;
    int m_busyTimeoutMs = 2000;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;                                       // used by the writer thread only
    std::unordered_set<std::string, KeyHash, std::equal_to<>> m_notWritten; // written while unavailable

    // The frame thread's own, on lines the writer does not write.
    alignas(64) ValueMap m_values;
    std::unique_ptr<Batch> m_pending = std::make_unique<Batch>();
    uint64_t m_pendingBatch = 1;
    bool m_writing = false; // the writer runs
    // Every key written while the store is open; rows point at these, so they outlive
    // values the value check drops. Cleared only when no writer runs.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> m_keyNames;

    // The inbox is shared with the writer under a flag held only to swap or merge batches:
    // the frame tries it with one atomic exchange and never calls into the thread library.
    // The flag, the inbox and the count of hand-overs share a cache line, the one the frame
    // touches.
    alignas(64) std::atomic<bool> m_inboxBusy{false};
    bool m_inboxHasRows = false; // so the frame need not look into the inbox
    std::unique_ptr<Batch> m_inbox = std::make_unique<Batch>();
    std::atomic<uint64_t> m_handOvers{0}; // bumped at each hand-over and request
    std::atomic<bool> m_writerAsleep{false};
    // Requests, their answers and the writer's figures; the frame takes it only to save,
    // to ask for a checkpoint and to close, never at the end of a frame.
    alignas(64) mutable std::mutex m_mutex;
    alignas(64) std::mutex m_pollMutex; // the writer's waits; the frame takes it only to wake it
    std::condition_variable m_pollCv;
    std::condition_variable m_done;
    std::thread m_writer;
    uint64_t m_requested = 0;
    uint64_t m_answered = 0;
    bool m_durableAsked = false;
    bool m_checkpointAsked = false;
    std::atomic<bool> m_stop{false};
    size_t m_unsaved = 0;
    std::vector<double> m_commitTimes;
    bool m_recordCommitTimes = false;

    // The writer thread's own.
    std::unique_ptr<Batch> m_work = std::make_unique<Batch>();
    std::unique_ptr<Batch> m_retry = std::make_unique<Batch>(); // failed rows, merged with newer ones
    std::string m_writeError;
    bool m_failing = false;
    int m_walPages = 0;                                 // pages in the log after the last commit
    int m_spaceBound = std::numeric_limits<int>::max(); // the log's bound learnt from a disk that filled up
    std::chrono::steady_clock::time_point m_lastFold{};
};

} // namespace pm
