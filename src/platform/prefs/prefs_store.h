// The preferences store: 32-bit ints, floats and strings under text keys, kept in one
// SQLite file. Reads come from memory; the writes of a frame are committed together as
// one transaction by a writer thread, so a write costs the frame microseconds and a kill
// loses at most the frame in flight. A file that is not a readable store is moved aside,
// never overwritten.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pm {

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefsStore
{
public:
    PrefsStore() = default;
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (or creates) the store at `file`. A damaged or foreign file is renamed to
    // "<file>.unreadable-<timestamp>" and an empty store is started; returns false only
    // when no store could be opened at all (the store then works in memory only).
    bool open(const std::filesystem::path& file);
    // Commits what is pending, checkpoints and closes. Safe to call twice.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const std::filesystem::path& path() const { return m_path; }
    // The file a damaged store was moved to at the last open, if any.
    const std::filesystem::path& movedAside() const { return m_movedAside; }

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
    void endFrame();
    // Makes everything written so far durable on disk (waits for the writer).
    void save();
    // Asks the writer to fold its log into the main file (focus loss, pause); does not wait.
    void checkpointSoon();

    // For benchmarks: record how many microseconds each commit takes (off by default).
    void recordCommitTimes(bool on);
    std::vector<double> takeCommitTimes();

private:
    struct Row
    {
        std::string key;
        PrefValue value;
    };
    // Rows are reused frame after frame (strings keep their capacity), so a frame's
    // writes do not allocate once the store has warmed up.
    struct Batch
    {
        std::vector<Row> rows;
        size_t count = 0;
        bool durable = false;
        bool checkpoint = false;
    };
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    bool openFile();
    void moveAside(const std::string& reason);
    bool loadAll(std::string& reason);
    template <class V> void write(std::string_view key, V&& value);
    void writerLoop();
    bool commit(const Batch& batch);
    void submit(bool durable, bool checkpoint, bool wait);

    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr; // used by the writer thread only
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> m_values;
    Batch m_pending; // written this frame, not yet handed over
    std::vector<Batch> m_spare;
    std::vector<Row> m_failed; // rows of a commit that failed, retried with the next one

    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<Batch> m_queue;
    uint64_t m_submitted = 0;
    uint64_t m_committed = 0;
    bool m_stop = false;
    std::vector<double> m_commitTimes;
    bool m_recordCommitTimes = false;
};

} // namespace pm
