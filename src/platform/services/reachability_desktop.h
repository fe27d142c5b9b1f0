// The desktop's reachability: a default route through an interface that is up and not the
// loopback (/proc/net/route), else any such interface with an address (getifaddrs). A
// mobile-broadband interface (wwan*, ppp*) counts as carrier data. Sampled at most once a second.
#pragma once

#include <chrono>
#include <string_view>

#include "platform/services/reachability.h"

namespace pm {

class DesktopReachability final : public Reachability
{
public:
    NetworkReachability status() override;

private:
    std::chrono::steady_clock::time_point m_sampled{};
    bool m_hasSample = false;
    NetworkReachability m_last = NetworkReachability::NotReachable;
};

// The interface that carries the default route in the text of /proc/net/route (its header
// line first), or empty when there is none; a route that is not up (flag 0x1) does not count.
std::string_view defaultRouteInterface(std::string_view routeTable);

// How an interface of this name reaches the internet.
NetworkReachability reachabilityOfInterface(std::string_view name);

} // namespace pm
