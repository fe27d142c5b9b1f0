// Whether the internet can be reached and over what, as the operating system sees its
// network: the desktop reads its interfaces and routes; tests and the driver set a fake.
#pragma once

#include <memory>
#include <string_view>

namespace pm {

class Engine;

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

std::string_view toString(NetworkReachability r);

class Reachability
{
public:
    virtual ~Reachability() = default;
    // Cheap enough to ask every frame.
    virtual NetworkReachability status() = 0;
};

// The engine's reachability; the fake (reachable over the local network) is installed on first use.
Reachability& reachability(Engine& engine);
Reachability& installReachability(Engine& engine, std::shared_ptr<Reachability> service);

} // namespace pm
