// The opt-in analytics sink of the desktop: every event as one JSON line, appended to a
// file in the data folder with the game time of the event, for a designer reading a play
// session afterwards. A write that fails is reported once and the game plays on.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/services/analytics_sink.h"

namespace pm {

class AnalyticsLogSink final : public AnalyticsSink
{
public:
    // `now` gives the seconds since the game started, written as "t" on each line.
    AnalyticsLogSink(std::filesystem::path file, std::function<double()> now);
    ~AnalyticsLogSink() override;
    AnalyticsLogSink(const AnalyticsLogSink&) = delete;
    AnalyticsLogSink& operator=(const AnalyticsLogSink&) = delete;

    void record(const AnalyticsEvent& event) override;
    bool ok() const { return m_file != nullptr && !m_failed; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::function<double()> m_now;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

} // namespace pm
