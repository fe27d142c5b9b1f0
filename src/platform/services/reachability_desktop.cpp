// Reading the operating system's routes and interfaces for reachability.
#include "platform/services/reachability_desktop.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace pm {

namespace {

// Works out whether and how the machine is online from the kernel's route tables and interface
// list. status() reads all three through the NetworkView and passes them to judgeReachability(),
// which finds a default route, checks that its interface is live and classifies it by name. The
// parsing helpers return views into the table text, so that text must outlive their results.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// The whole field must be hexadecimal: "0003" gives 3, while "3x" and an empty field are refused.
bool hexFlags(std::string_view s, unsigned& flags)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), flags, 16);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Calls `line` for each line of `text` until it returns a non-empty interface name.
template <class F> std::string_view eachLine(std::string_view text, F&& line)
{
    while (!text.empty())
    {
        const size_t nl = text.find('\n');
        const std::string_view l = text.substr(0, nl);
        // A last line without a newline is still handled; the text then becomes empty and ends the
        // loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (const std::string_view found = line(l); !found.empty()) return found;
    }
    return {};
}

// An unreadable file gives nullopt, which judgeReachability() treats differently from a table
// without routes.
std::optional<std::string> readFile(const char* path)
{
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr unsigned kRouteUp = 0x1;
constexpr unsigned kRouteReject = 0x200;

} // namespace

// The first line is skipped whatever it holds. A default route has zero as both destination and
// mask; flags "0003" contain the up bit and pass, "0002" do not. The first match wins.
std::string_view defaultRouteInterface(std::string_view table)
{
    bool header = true;
    return eachLine(table, [&](std::string_view line) -> std::string_view {
        if (header)
        {
            header = false;
            return {};
        }
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        const auto f = fields(line);
        unsigned flags = 0;
        if (f.size() < 8 || !hexFlags(f[3], flags) || !(flags & kRouteUp)) return {};
        if (f[1] == "00000000" && f[7] == "00000000" && f[0] != "lo") return f[0];
        return {};
    });
}

std::string_view defaultRouteInterfaceV6(std::string_view table)
{
    return eachLine(table, [](std::string_view line) -> std::string_view {
        // Destination PrefixLength Source SourcePrefixLength NextHop Metric RefCnt Use Flags Iface
        const auto f = fields(line);
        unsigned flags = 0;
        // Flags 00000201 are up but also reject, so such an entry is passed over although it may
        // look like a default route.
        if (f.size() < 10 || !hexFlags(f[8], flags) || !(flags & kRouteUp) || (flags & kRouteReject))
            return {};
        if (f[0] == std::string_view("00000000000000000000000000000000") && f[1] == "00" && f[9] != "lo")
            return f[9];
        return {};
    });
}

// Goes by name prefix alone: "wwan0" is carrier data, "eth0" and any unknown name are the local
// network.
NetworkReachability reachabilityOfInterface(std::string_view name)
{
    if (name.empty()) return NetworkReachability::NotReachable;
    if (startsWith(name, "wwan") || startsWith(name, "ppp") || startsWith(name, "rmnet"))
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

// IPv4 is tried first, and IPv6 is used when IPv4 has no default route or its interface is not
// live. If eth0 carries the IPv4 route but is not running, a live wlan0 with an IPv6 default route
// still gives the local network.
NetworkReachability judgeReachability(const std::optional<std::string>& ipv4Routes,
                                      const std::optional<std::string>& ipv6Routes,
                                      const std::vector<NetworkInterfaceInfo>& interfaces)
{
    // A route through an interface the list does not name is taken as it stands.
    auto live = [&](std::string_view name) {
        for (const NetworkInterfaceInfo& i : interfaces)
            if (i.name == name) return i.up && i.running && !i.loopback;
        return true;
    };
    if (ipv4Routes)
        if (const std::string_view i = defaultRouteInterface(*ipv4Routes); !i.empty() && live(i))
            return reachabilityOfInterface(i);
    if (ipv6Routes)
        if (const std::string_view i = defaultRouteInterfaceV6(*ipv6Routes); !i.empty() && live(i))
            return reachabilityOfInterface(i);
    // One readable table is enough to trust the absence of a route, so an interface with an
    // address does not count here.
    if (ipv4Routes || ipv6Routes) return NetworkReachability::NotReachable;
    for (const NetworkInterfaceInfo& i : interfaces)
        if (i.up && i.running && !i.loopback && i.hasAddress) return reachabilityOfInterface(i.name);
    return NetworkReachability::NotReachable;
}

std::optional<std::string> SystemNetworkView::ipv4Routes()
{
    return readFile("/proc/net/route");
}

std::optional<std::string> SystemNetworkView::ipv6Routes()
{
    return readFile("/proc/net/ipv6_route");
}

// getifaddrs lists an interface once per address, so entries of one name are merged: eth0 with an
// IPv4 and an IPv6 address becomes one item with its flags combined. A failed call gives an empty
// list.
std::vector<NetworkInterfaceInfo> SystemNetworkView::interfaces()
{
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next)
    {
        if (!a->ifa_name) continue;
        // Points into `out`, so it is looked up afresh for each entry; a push_back may move the
        // elements.
        NetworkInterfaceInfo* info = nullptr;
        for (NetworkInterfaceInfo& i : out)
            if (i.name == a->ifa_name) info = &i;
        if (!info)
        {
            out.push_back({a->ifa_name});
            info = &out.back();
        }
        const unsigned flags = a->ifa_flags;
        info->up = info->up || (flags & IFF_UP);
        info->running = info->running || (flags & IFF_RUNNING);
        info->loopback = info->loopback || (flags & IFF_LOOPBACK);
        // An entry may have no address at all, hence the null test.
        if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            info->hasAddress = true;
    }
    freeifaddrs(list);
    return out;
}

DesktopReachability::DesktopReachability() : DesktopReachability(std::make_shared<SystemNetworkView>()) {}

// An empty clock is replaced by the steady one, so status() can call it without a test.
DesktopReachability::DesktopReachability(std::shared_ptr<NetworkView> view, Clock clock)
    : m_view(std::move(view)),
      m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); }))
{}

NetworkReachability DesktopReachability::status()
{
    const auto now = m_clock();
    // With a sample taken at 10.0 s, a call at 10.9 s returns the stored answer and one at 11.0 s
    // reads the system again. m_hasSample forces the first read whatever the clock says.
    if (m_hasSample && now - m_sampled < std::chrono::seconds(1)) return m_last;
    m_sampled = now;
    m_hasSample = true;
    m_last = judgeReachability(m_view->ipv4Routes(), m_view->ipv6Routes(), m_view->interfaces());
    return m_last;
}

} // namespace pm
