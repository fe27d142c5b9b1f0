// The desktop's play services in an engine.
#include "platform/scene/engine.h"
#include "platform/services/desktop_game_services.h"
#include "platform/services/desktop_notifications.h"
#include "platform/services/desktop_video_ads.h"
#include "platform/services/notification_popup.h"
#include "platform/services/play_services.h"
#include "platform/services/reachability.h"

namespace pm {

// Installs the desktop's video ads, game services and notifications into the engine. Each gets
// what it depends on here: a network test, a file path with an account name, and the function that
// shows a popup.
void installDesktopPlayServices(Engine& engine, const std::filesystem::path& dataDir)
{
    // Reachability is asked when the function is called, not now; it holds the engine by
    // reference, so the engine must outlive it.
    DesktopVideoAds::install(
        engine, [&engine] { return reachability(engine).status() != NetworkReachability::NotReachable; });
    engine.services().emplace<GameServices, DesktopGameServices>(dataDir / DesktopGameServices::kFileName,
                                                                 DesktopGameServices::desktopAccountName());
    DesktopNotifications::install(engine, &showDesktopNotification);
}

} // namespace pm
