// The analytics sink of tests and the headless driver: it records every event in order.
#pragma once

#include <vector>

#include "platform/services/analytics_sink.h"

namespace pm {

class FakeAnalyticsSink final : public AnalyticsSink
{
public:
    void record(const AnalyticsEvent& event) override { m_events.push_back(event); }
    const std::vector<AnalyticsEvent>& events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    std::vector<AnalyticsEvent> m_events;
};

} // namespace pm
