// Backend identity and its place in the engine's services and frame.
#include "platform/audio/audio_backend.h"

#include "platform/audio/headless_audio_backend.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
uint64_t g_nextSerial = 1;

// Present in an engine's services once its frame-end hook is in place.
struct AudioFrameHook
{};
} // namespace

AudioBackend::AudioBackend() : m_serial(g_nextSerial++) {}

AudioBackend* findAudioBackend(Engine& engine)
{
    return engine.services().find<AudioBackend>();
}

AudioBackend& audioBackend(Engine& engine)
{
    if (AudioBackend* b = findAudioBackend(engine)) return *b;
    return installAudioBackend(engine, std::make_shared<HeadlessAudioBackend>(&engine.time()));
}

AudioBackend& installAudioBackend(Engine& engine, std::shared_ptr<AudioBackend> backend)
{
    AudioBackend& installed = engine.services().provide<AudioBackend>(std::move(backend));
    if (!engine.services().find<AudioFrameHook>())
    {
        engine.services().emplace<AudioFrameHook, AudioFrameHook>();
        // Looked up each frame, so a backend installed later is the one that advances.
        engine.addFrameEndHook([&engine] {
            if (AudioBackend* b = engine.services().find<AudioBackend>())
                b->update(engine.time().deltaTime());
        });
    }
    return installed;
}

} // namespace pm
