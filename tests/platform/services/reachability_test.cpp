// Reachability from the operating system's routes and interfaces, read through a view the
// test fills in, and sampled at most once a second.
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/engine.h"
#include "platform/services/fake_reachability.h"
#include "platform/services/reachability_desktop.h"

namespace {

using pm::NetworkInterfaceInfo;
using R = pm::NetworkReachability;

// The column layout of Linux's /proc/net/route. Having this header and no rows stands for a table
// that was read and holds no route, which the parser must tell apart from a table that could not
// be read.
const std::string kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

std::string v4Route(const std::string& iface, const std::string& dest, const std::string& flags,
                    const std::string& mask)
{
    return iface + "\t" + dest + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

// Builds one row of /proc/net/ipv6_route, which has no header and ends with the interface, so the
// arguments run in another order than in v4Route. The prefix length is hex: "40" is 64 bits.
std::string v6Route(const std::string& dest, const std::string& len, const std::string& flags,
                    const std::string& iface)
{
    return dest + " " + len +
           " 00000000000000000000000000000000 00 fd000000000000000000000000000001 00000400 00000002 "
           "00000000 " +
           flags + " " + iface + "\n";
}

// The destination must be written out as 32 hex digits. Together with prefix length "00" it makes
// an IPv6 default route.
const std::string kAny6 = "00000000000000000000000000000000";

// An interface that is up, running and has an address. The fields are set by position, and the one
// false is the loopback flag, so reordering the struct would silently change what the cases mean.
NetworkInterfaceInfo live(std::string name)
{
    return {std::move(name), true, true, false, true};
}

TEST(DesktopReachability, DefaultRoutesAndLiveInterfacesDecide)
{
    // The subnet row comes first on purpose: a parser that took the first row would answer eth0,
    // while the default route is on wlan0.
    const std::string lanDefault = kV4Header + v4Route("eth0", "000200C0", "0001", "00FFFFFF") +
                                   v4Route("wlan0", "00000000", "0003", "00000000");
    const std::string carrierDefault = kV4Header + v4Route("wwan0", "00000000", "0003", "00000000");
    const std::string noDefault = kV4Header + v4Route("eth0", "000200C0", "0001", "00FFFFFF");
    // Flags "0002" keep the gateway bit but lack the up bit, so the row looks like a default route
    // and must still be passed over.
    const std::string downDefault = kV4Header + v4Route("eth0", "00000000", "0002", "00000000");
    const std::string loDefault = kV4Header + v4Route("lo", "00000000", "0003", "00000000");
    // The first row has a 64-bit prefix and is no default route, so the answer has to come from
    // the second row, eth1.
    const std::string v6Default = v6Route("fd000000000000000000000000000000", "40", "00000001", "eth0") +
                                  v6Route(kAny6, "00", "00000003", "eth1");
    // The up bit is set here, but so is 0x200, the reject bit: the kernel refuses such traffic, so
    // the route must not count as a way out.
    const std::string v6Reject = v6Route(kAny6, "00", "00200201", "eth1");
    // Positions matter below: wlanDown changes entry 2 (wlan0), and the loopback-alone case takes
    // entry 0.
    const std::vector<NetworkInterfaceInfo> ifaces = {
        {"lo", true, true, true, true}, live("eth0"), live("wlan0"), live("eth1"), live("wwan0")};
    std::vector<NetworkInterfaceInfo> wlanDown = ifaces;
    // The interface stays up and keeps its address; losing the running flag alone must be enough
    // to make its route useless.
    wlanDown[2].running = false;

    struct Case
    {
        const char* what;
        // No value means the table could not be read, and the interfaces then decide. An empty
        // string means it was read and has no routes, which gives NotReachable even with live
        // interfaces.
        std::optional<std::string> v4, v6;
        std::vector<NetworkInterfaceInfo> interfaces;
        R expected;
    };
    const Case cases[] = {
        {"a default route over wifi", lanDefault, std::string(), ifaces, R::ReachableViaLocalAreaNetwork},
        {"a default route over mobile broadband", carrierDefault, std::string(), ifaces,
         R::ReachableViaCarrierDataNetwork},
        {"only a local subnet route", noDefault, std::string(), ifaces, R::NotReachable},
        {"a default route that is not up", downDefault, std::string(), ifaces, R::NotReachable},
        {"a default route over the loopback", loDefault, std::string(), ifaces, R::NotReachable},
        {"the route's interface lost its carrier", lanDefault, std::string(), wlanDown, R::NotReachable},
        {"an IPv6-only network", noDefault, v6Default, ifaces, R::ReachableViaLocalAreaNetwork},
        {"an IPv6 reject route", noDefault, v6Reject, ifaces, R::NotReachable},
        {"an interface the list does not name", kV4Header + v4Route("ppp0", "00000000", "0003", "00000000"),
         std::nullopt, ifaces, R::ReachableViaCarrierDataNetwork},
        {"no route tables: a live interface", std::nullopt, std::nullopt, ifaces,
         R::ReachableViaLocalAreaNetwork},
        {"no route tables: the loopback alone", std::nullopt, std::nullopt, {ifaces[0]}, R::NotReachable},
        {"no route tables and no interfaces", std::nullopt, std::nullopt, {}, R::NotReachable},
        {"an empty route table", std::string(), std::string(), ifaces, R::NotReachable},
        {"a garbled route table", std::string("Iface\nnonsense here\n\n\t\t\n"), std::string("x y z\n"),
         ifaces, R::NotReachable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pm::judgeReachability(c.v4, c.v6, c.interfaces), c.expected) << c.what;

    EXPECT_EQ(pm::defaultRouteInterface(lanDefault), "wlan0");
    EXPECT_EQ(pm::defaultRouteInterfaceV6(v6Default), "eth1");
    // The kind of network is judged from the interface's name alone, so neither interface has to
    // exist on the machine running the test.
    EXPECT_EQ(pm::reachabilityOfInterface("rmnet_data0"), R::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(pm::reachabilityOfInterface("enp3s0"), R::ReachableViaLocalAreaNetwork);
}

// A network the test changes, counting how often it was read.
class ScriptedNetwork final : public pm::NetworkView
{
public:
    std::optional<std::string> ipv4Routes() override
    {
        // Counted in this method alone, so reads stands for the number of samples as long as a
        // sample asks for the IPv4 table once.
        ++reads;
        return routes;
    }
    // Empty rather than missing, so the IPv6 side adds no route. With eth0 live throughout, the
    // verdict depends on routes alone.
    std::optional<std::string> ipv6Routes() override { return std::string(); }
    std::vector<NetworkInterfaceInfo> interfaces() override { return {live("eth0")}; }

    std::optional<std::string> routes;
    int reads = 0;
};

TEST(DesktopReachability, ReadsTheSystemAtMostOnceASecond)
{
    auto net = std::make_shared<ScriptedNetwork>();
    net->routes = kV4Header + v4Route("eth0", "00000000", "0003", "00000000");
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    // The clock captures now by reference, so moving the variable moves the time the object sees,
    // without sleeping.
    pm::DesktopReachability reach(net, [&] { return now; });

    EXPECT_EQ(reach.status(), R::ReachableViaLocalAreaNetwork);
    net->routes = kV4Header; // the cable comes out
    // At 999 ms the old answer must still come back although the route is gone; one more
    // millisecond makes exactly 1000 and forces the second read.
    now += std::chrono::milliseconds(999);
    EXPECT_EQ(reach.status(), R::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(net->reads, 1);
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(reach.status(), R::NotReachable);
    EXPECT_EQ(net->reads, 2);
}

TEST(DesktopReachability, TheSystemsViewListsTheLoopbackOnceWithItsFlags)
{
    // Reads the real machine, so the test needs Linux with its lo interface up.
    pm::SystemNetworkView view;
    EXPECT_TRUE(view.ipv4Routes().has_value()) << "Linux has /proc/net/route";
    int loopbacks = 0;
    for (const NetworkInterfaceInfo& i : view.interfaces())
        if (i.name == "lo")
        {
            ++loopbacks;
            EXPECT_TRUE(i.loopback);
            EXPECT_TRUE(i.up);
            EXPECT_TRUE(i.hasAddress);
        }
    EXPECT_EQ(loopbacks, 1) << "one entry per interface, however many addresses it has";
}

TEST(FakeReachability, IsWhatWasSetAndCountsTheQuestions)
{
    pm::Engine engine;
    // A cast to a reference throws std::bad_cast if the engine holds another implementation, so
    // the test fails here instead of going on with a null pointer.
    auto& fake = dynamic_cast<pm::FakeReachability&>(pm::reachability(engine));
    EXPECT_EQ(fake.status(), R::ReachableViaLocalAreaNetwork);
    fake.set(R::NotReachable);
    EXPECT_EQ(pm::reachability(engine).status(), R::NotReachable);
    // One question was asked through fake and one through the engine; a count of 2 shows that both
    // reach the same object.
    EXPECT_EQ(fake.queries(), 2);
    EXPECT_EQ(pm::toString(R::ReachableViaCarrierDataNetwork), "ReachableViaCarrierDataNetwork");
}

} // namespace
