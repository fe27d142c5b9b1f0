// The screen capture's place in the engine's services.
#include "platform/services/screen_capture.h"

#include "platform/scene/engine.h"
#include "platform/services/fake_screen_capture.h"
#include "platform/services/services_frame.h"

namespace pm {

// Keeps one ScreenCapture among the engine's services, falling back to the fake on first lookup.
// Every installation, the fallback's included, also makes sure the services' frame hook is in
// place.
ScreenCapture& installScreenCapture(Engine& engine, std::shared_ptr<ScreenCapture> capture)
{
    ScreenCapture& installed = engine.services().provide<ScreenCapture>(std::move(capture));
    ensureServicesFrameHook(engine);
    return installed;
}

ScreenCapture& screenCapture(Engine& engine)
{
    if (ScreenCapture* c = engine.services().find<ScreenCapture>()) return *c;
    return installScreenCapture(engine, std::make_shared<FakeScreenCapture>());
}

} // namespace pm
