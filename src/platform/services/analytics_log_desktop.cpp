/*
 * Appends analytics events to a file as JSON lines stamped by the given clock. The constructor
 * opens the file, record() writes and flushes one line per call, and the destructor closes it.
 * After a failed open or write, record() returns early.
 */
#include "platform/services/analytics_log_desktop.h"

#include "platform/log/log.h"

namespace pm {

AnalyticsLogSink::AnalyticsLogSink(std::filesystem::path file, std::function<double()> now)
    : m_path(std::move(file)), m_now(std::move(now))
{
    m_file = std::fopen(m_path.c_str(), "ab");
    if (!m_file)
        Log::warning("analytics log: cannot open " + m_path.string() + " for appending; events are dropped");
}

AnalyticsLogSink::~AnalyticsLogSink()
{
    if (m_file) std::fclose(m_file);
}

void AnalyticsLogSink::record(const AnalyticsEvent& event)
{
    if (!m_file || m_failed) return;
    std::string line = analyticsEventJson(event);
    char t[40];
    std::snprintf(t, sizeof t, "{\"t\":%.3f,", m_now ? m_now() : 0.0);
    // The stamp replaces the opening brace: at 1.5 seconds {"hook":"A"} becomes
    // {"t":1.500,"hook":"A"}.
    line.replace(0, 1, t);
    line += '\n';
    // One line per event, flushed, so a killed game leaves whole lines behind.
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fflush(m_file) != 0)
    {
        m_failed = true;
        Log::warning("analytics log: writing " + m_path.string() + " failed; no further events are written");
    }
}

} // namespace pm
