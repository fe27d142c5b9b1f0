// The engine log's console output and test capture.
#include "platform/log/log.h"

#include <cstdio>
#include <mutex>

namespace pm {

namespace {
// Sends each log entry first to the innermost live capture, then to the sink, then to standard
// error. The info, warning and error helpers all end in write, which reads these globals under one
// lock. A capture registers itself on construction and puts its predecessor back on destruction,
// so nested captures form a stack linked through m_outer.
LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = LogLevel::Info;
std::function<void(LogLevel, std::string_view)> g_sink;
} // namespace

const char* Log::levelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text)
{
    // The preferences writer thread may log a failure; everything else is the main thread.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    bool echo = true;
    if (g_capture)
    {
        // The text is copied because the view need not outlive this call.
        g_capture->m_entries.push_back({level, std::string(text)});
        echo = g_capture->m_echo;
    }
    // Runs with the lock held, so a sink must not log anything itself.
    if (g_sink) g_sink(level, text);
    if (echo && level >= g_consoleLevel)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void Log::info(std::string_view text)
{
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text)
{
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text)
{
    write(LogLevel::Error, text);
}
void Log::setConsoleLevel(LogLevel level)
{
    g_consoleLevel = level;
}
void Log::setSink(std::function<void(LogLevel, std::string_view)> sink)
{
    g_sink = std::move(sink);
}

LogCapture::LogCapture(bool echo) : m_outer(g_capture), m_echo(echo)
{
    g_capture = this;
}
LogCapture::~LogCapture()
{
    // Correct only when captures end in reverse order of creation, as nested scopes do.
    g_capture = m_outer;
}

int LogCapture::count(LogLevel level, std::string_view needle) const
{
    // The default empty needle is found in every text, so it counts the whole level.
    int n = 0;
    for (const auto& e : m_entries)
        if (e.level == level && e.text.find(needle) != std::string::npos) ++n;
    return n;
}

bool LogCapture::contains(std::string_view needle) const
{
    for (const auto& e : m_entries)
        if (e.text.find(needle) != std::string::npos) return true;
    return false;
}

} // namespace pm
