// The reachability of tests and the headless driver: whatever was set (`network on|off`),
// reachable over the local network until then; counts how often the game asked.
#pragma once

#include "platform/services/reachability.h"

namespace pm {

class FakeReachability final : public Reachability
{
public:
    NetworkReachability status() override
    {
        ++m_queries;
        return m_status;
    }
    void set(NetworkReachability status) { m_status = status; }
    NetworkReachability current() const { return m_status; }
    int queries() const { return m_queries; }

private:
    NetworkReachability m_status = NetworkReachability::ReachableViaLocalAreaNetwork;
    int m_queries = 0;
};

} // namespace pm
