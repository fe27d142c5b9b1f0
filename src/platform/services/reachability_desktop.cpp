// Reading the operating system's routes and interfaces for reachability.
#include "platform/services/reachability_desktop.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pm {

namespace {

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

// Any interface that is up, running, not the loopback and has an IPv4 or IPv6 address.
std::string firstLiveInterface()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* a = list; a; a = a->ifa_next)
    {
        if (!a->ifa_addr || !a->ifa_name) continue;
        const unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        found = a->ifa_name;
        break;
    }
    freeifaddrs(list);
    return found;
}

} // namespace

std::string_view defaultRouteInterface(std::string_view table)
{
    bool header = true;
    while (!table.empty())
    {
        const size_t nl = table.find('\n');
        const std::string_view line = table.substr(0, nl);
        table = nl == std::string_view::npos ? std::string_view{} : table.substr(nl + 1);
        if (header)
        {
            header = false;
            continue;
        }
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        const auto f = fields(line);
        if (f.size() < 8) continue;
        unsigned flags = 0;
        const auto r = std::from_chars(f[3].data(), f[3].data() + f[3].size(), flags, 16);
        if (r.ec != std::errc() || !(flags & 0x1)) continue;
        if (f[1] == "00000000" && f[7] == "00000000" && f[0] != "lo") return f[0];
    }
    return {};
}

NetworkReachability reachabilityOfInterface(std::string_view name)
{
    if (name.empty()) return NetworkReachability::NotReachable;
    if (startsWith(name, "wwan") || startsWith(name, "ppp") || startsWith(name, "rmnet"))
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability DesktopReachability::status()
{
    const auto now = std::chrono::steady_clock::now();
    if (m_hasSample && now - m_sampled < std::chrono::seconds(1)) return m_last;
    m_sampled = now;
    m_hasSample = true;

    std::string iface;
    std::ifstream routes("/proc/net/route");
    if (routes)
    {
        std::ostringstream text;
        text << routes.rdbuf();
        iface = std::string(defaultRouteInterface(text.str()));
    }
    // No IPv4 default route (an IPv6-only network, or no /proc): any live interface will do.
    if (iface.empty()) iface = firstLiveInterface();
    m_last = reachabilityOfInterface(iface);
    return m_last;
}

} // namespace pm
