// The play services' fakes in an engine.
#include "platform/scene/engine.h"
#include "platform/services/fake_game_services.h"
#include "platform/services/fake_notifications.h"
#include "platform/services/fake_video_ads.h"
#include "platform/services/play_services.h"

namespace pm {

// Fills the engine's service registry with recording fakes for ads, game services and
// notifications, each only where none is found, so a service installed earlier stays in place.
void installFakePlayServices(Engine& engine)
{
    ServiceRegistry& services = engine.services();
    if (!services.find<VideoAds>()) services.emplace<VideoAds, FakeVideoAds>();
    if (!services.find<GameServices>()) services.emplace<GameServices, FakeGameServices>();
    if (!services.find<NotificationPlugin>()) services.emplace<NotificationPlugin, FakeNotifications>();
}

} // namespace pm
