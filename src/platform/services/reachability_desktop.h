// The desktop's reachability, from the operating system's view of its network: a default
// route (IPv4 from /proc/net/route, else IPv6 from /proc/net/ipv6_route) through an interface
// that is up and running and not the loopback. A mobile-broadband interface (wwan*, ppp*,
// rmnet*) counts as carrier data, any other as the local network; no default route is no
// network. Only when neither route table can be read does any live interface with an
// address count. Sampled at most once a second.
//
// What it reads comes through a NetworkView, so tests give it tables and interfaces of their
// own and a clock of their own.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/reachability.h"

namespace pm {

struct NetworkInterfaceInfo
{
    std::string name;
    bool up = false;      // IFF_UP
    bool running = false; // IFF_RUNNING: it has a carrier
    bool loopback = false;
    bool hasAddress = false; // an IPv4 or IPv6 address
};

// The operating system's network as the desktop reachability reads it.
class NetworkView
{
public:
    virtual ~NetworkView() = default;
    // The text of /proc/net/route and /proc/net/ipv6_route; nullopt when it cannot be read.
    virtual std::optional<std::string> ipv4Routes() = 0;
    virtual std::optional<std::string> ipv6Routes() = 0;
    // One entry per interface name (getifaddrs), its flags and whether it has an address.
    virtual std::vector<NetworkInterfaceInfo> interfaces() = 0;
};

// Linux's /proc and getifaddrs.
class SystemNetworkView final : public NetworkView
{
public:
    std::optional<std::string> ipv4Routes() override;
    std::optional<std::string> ipv6Routes() override;
    std::vector<NetworkInterfaceInfo> interfaces() override;
};

class DesktopReachability final : public Reachability
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    DesktopReachability(); // the system's view and the steady clock
    explicit DesktopReachability(std::shared_ptr<NetworkView> view, Clock clock = {});
    NetworkReachability status() override;

private:
    std::shared_ptr<NetworkView> m_view;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_sampled{};
    bool m_hasSample = false;
    NetworkReachability m_last = NetworkReachability::NotReachable;
};

// The interface that carries the default route in the text of /proc/net/route (its header
// line first), or empty when there is none; a route that is not up (flag 0x1) does not count.
std::string_view defaultRouteInterface(std::string_view routeTable);
// The same for /proc/net/ipv6_route (no header): ::/0, up, not a reject route, not the loopback.
std::string_view defaultRouteInterfaceV6(std::string_view routeTable);

// How an interface of this name reaches the internet.
NetworkReachability reachabilityOfInterface(std::string_view name);

// The rule above, on what a NetworkView read.
NetworkReachability judgeReachability(const std::optional<std::string>& ipv4Routes,
                                      const std::optional<std::string>& ipv6Routes,
                                      const std::vector<NetworkInterfaceInfo>& interfaces);

} // namespace pm
