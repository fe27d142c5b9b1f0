// The recording fakes of the services that reach outside the game (links, reachability,
// HTTP, permissions, the share sheet's targets), kept together so that whoever runs the game
// without a network (the headless driver, tests) can steer them, read their logs and put the
// same ones back into the engine that a restart makes: the world outside the game does not
// change when the game restarts.
#pragma once

#include <memory>

#include "platform/services/fake_analytics_sink.h"
#include "platform/services/fake_http_client.h"
#include "platform/services/fake_permissions.h"
#include "platform/services/fake_reachability.h"
#include "platform/services/fake_share_targets.h"
#include "platform/services/fake_url_opener.h"

namespace pm {

class Engine;

struct FakeServices
{
    std::shared_ptr<FakeUrlOpener> urlOpener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeReachability> reachability = std::make_shared<FakeReachability>();
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    // Every analytics event the game reported, in order, across restarts.
    std::shared_ptr<FakeAnalyticsSink> analytics = std::make_shared<FakeAnalyticsSink>();
    // Granted permissions stay granted across restarts, as on a phone.
    std::shared_ptr<FakePermissions> permissions = std::make_shared<FakePermissions>();
    std::shared_ptr<FakeShareTargets> shareTargets = std::make_shared<FakeShareTargets>();

    // Puts these fakes into `engine`'s services.
    void install(Engine& engine) const;
    // The network as the game sees it: reachability reports it, and with NotReachable every
    // HTTP request fails to connect.
    void setNetwork(NetworkReachability status) const;
    // The game closes: requests in flight are cancelled, as closing the desktop client does.
    void closeGame() const { http->cancelAll(); }
};

} // namespace pm
