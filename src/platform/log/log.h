// The engine log: information, warnings and errors, with a capture for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

enum class LogLevel
{
    Info,
    Warning,
    Error
};

struct LogEntry
{
    LogLevel level;
    std::string text;
};

namespace Log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Lowest level written to standard error when no capture is active.
void setConsoleLevel(LogLevel level);
// Extra sink called for every entry (the desktop overlay, the driver); empty to remove.
void setSink(std::function<void(LogLevel, std::string_view)> sink);
const char* levelName(LogLevel level);
} // namespace Log

// Collects every entry written while it lives; entries still reach the console
// only when `echo` is set. Captures nest: the innermost one receives entries.
class LogCapture
{
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return m_entries; }
    // Entries of one level whose text contains `needle`.
    int count(LogLevel level, std::string_view needle = {}) const;
    bool contains(std::string_view needle) const;
    void clear() { m_entries.clear(); }

private:
    friend void Log::write(LogLevel, std::string_view);
    std::vector<LogEntry> m_entries;
    LogCapture* m_outer;
    bool m_echo;
};

} // namespace pm
