// Installing and steering the set of fakes.
#include "platform/services/fake_services.h"

#include "platform/services/analytics_sink.h"

namespace pm {

// Hands an engine shared pointers to the same fakes, so their logs and settings outlive any one
// engine, and keeps reachability and HTTP in step when the network changes.
void FakeServices::install(Engine& engine) const
{
    installUrlOpener(engine, urlOpener);
    installReachability(engine, reachability);
    installHttpClient(engine, http);
    installAnalyticsSink(engine, analytics);
    installPermissions(engine, permissions);
    installShareTargets(engine, shareTargets);
}

void FakeServices::setNetwork(NetworkReachability status) const
{
    reachability->set(status);
    // Any status other than NotReachable puts HTTP back online.
    http->setOffline(status == NetworkReachability::NotReachable);
}

} // namespace pm
