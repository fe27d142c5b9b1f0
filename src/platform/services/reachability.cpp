// Reachability's names and its place in the engine's services.
#include "platform/services/reachability.h"

#include "platform/scene/engine.h"
#include "platform/services/fake_reachability.h"

namespace pm {

// Gives reachability values their names and keeps one Reachability service in the engine.
// reachability() looks it up and installs the fake when none is found, so a real service should be
// installed before the first lookup.
std::string_view toString(NetworkReachability r)
{
    switch (r)
    {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumeration.
    return "NotReachable";
}

Reachability& installReachability(Engine& engine, std::shared_ptr<Reachability> service)
{
    return engine.services().provide<Reachability>(std::move(service));
}

Reachability& reachability(Engine& engine)
{
    if (Reachability* r = engine.services().find<Reachability>()) return *r;
    return installReachability(engine, std::make_shared<FakeReachability>());
}

} // namespace pm
