// The desktop's service set.
#include "platform/services/desktop_services.h"

#include "platform/services/data_folder.h"
#include "platform/services/http_client_curl.h"
#include "platform/services/permissions_desktop.h"
#include "platform/services/reachability_desktop.h"
#include "platform/services/screen_capture_sdl.h"
#include "platform/services/share_targets_sdl.h"
#include "platform/services/url_opener_sdl.h"

namespace pm {

// Fills an engine's services in two independent steps, each handing over newly made shared
// objects. The first gives the engine its data folder and screen capture; the second adds what
// deals with links, the network, permissions and sharing.
void installDataServices(Engine& engine, const std::filesystem::path& dataDir)
{
    // The folder object keeps its own copy of the path, so `dataDir` need not outlive this call.
    installDataFolder(engine, std::make_shared<LocalDataFolder>(dataDir));
    installScreenCapture(engine, std::make_shared<SdlScreenCapture>(engine));
}

void installDesktopServices(Engine& engine)
{
    installUrlOpener(engine, std::make_shared<SdlUrlOpener>());
    installReachability(engine, std::make_shared<DesktopReachability>());
    installHttpClient(engine, std::make_shared<CurlHttpClient>());
    installPermissions(engine, std::make_shared<DesktopPermissions>());
    installShareTargets(engine, std::make_shared<SdlShareTargets>());
}

} // namespace pm
