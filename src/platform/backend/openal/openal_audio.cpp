// Choosing between the sound device and silence when the game starts.
#include "platform/backend/openal/openal_audio.h"

#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/backend/openal/openal_audio_backend.h"
#include "platform/log/log.h"

namespace pm {

OpenAlAudioBackend* installOpenAlAudio(Engine& engine)
{
    std::string error;
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::openOutput(error);
    if (!device)
    {
        Log::warning("Sound: " + error + "; the game runs silently");
        audioBackend(engine); // the headless one, unless one is there already
        return nullptr;
    }
    // OpenAL Soft's "No Output" device takes every sound and plays none of them.
    if (device->name() == "No Output")
        Log::warning("Sound: the sound driver has no output (ALSOFT_DRIVERS=null?); the game runs silently");
    else
        Log::info("Sound: playing on '" + device->name() + "' at " + std::to_string(device->sampleRate()) +
                  " Hz");
    auto backend = std::make_shared<OpenAlAudioBackend>(std::move(device));
    OpenAlAudioBackend* raw = backend.get();
    installAudioBackend(engine, std::move(backend));
    return raw;
}

} // namespace pm
