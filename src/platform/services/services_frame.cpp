// One frame-end hook per engine that polls the installed services.
#include "platform/services/services_frame.h"

#include "platform/scene/engine.h"
#include "platform/services/http_client.h"
#include "platform/services/screen_capture.h"

namespace pm {

namespace {
// Present in an engine's services once its hook is in place.
struct ServicesFrameHook
{};
} // namespace

void ensureServicesFrameHook(Engine& engine)
{
    if (engine.services().find<ServicesFrameHook>()) return;
    engine.services().emplace<ServicesFrameHook, ServicesFrameHook>();
    // Looked up each frame, so a service installed later is the one polled.
    engine.addFrameEndHook([&engine] {
        if (ScreenCapture* c = engine.services().find<ScreenCapture>()) c->endFrame();
        if (HttpClient* h = engine.services().find<HttpClient>())
            h->poll(static_cast<double>(engine.time().unscaledDeltaTime()));
    });
}

} // namespace pm
