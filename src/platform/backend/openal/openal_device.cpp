// Opening and closing OpenAL devices and contexts, and mixing a loopback device by hand.
#include "platform/backend/openal/openal_device.h"

#include <AL/alext.h>

#include <cassert>
#include <cstdlib>

#include "platform/log/stderr_capture.h"

namespace pm {

namespace {
// Loopback entry points come through alcGetProcAddress: they are an extension, not part of OpenAL 1.1.
struct LoopbackApi
{
    // All three pointers stay null when the extension is absent, and one alone stays null when its
    // lookup fails, so openLoopback tests each before using any.
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT isFormatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

const LoopbackApi& loopbackApi()
{
    // The lookup runs once, on the first call, and its result is kept for the life of the process,
    // a failed one included.
    static const LoopbackApi api = [] {
        LoopbackApi a;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return a;
        a.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        a.isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        a.render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return a;
    }();
    return api;
}
} // namespace

// Returns string literals, so the caller frees nothing. An unlisted code still gets a text, never
// null, which lets the callers append the result to a std::string directly.
const char* alcErrorName(ALCenum error)
{
    switch (error)
    {
    case ALC_NO_ERROR:
        return "no error";
    case ALC_INVALID_DEVICE:
        return "ALC_INVALID_DEVICE";
    case ALC_INVALID_CONTEXT:
        return "ALC_INVALID_CONTEXT";
    case ALC_INVALID_ENUM:
        return "ALC_INVALID_ENUM";
    case ALC_INVALID_VALUE:
        return "ALC_INVALID_VALUE";
    case ALC_OUT_OF_MEMORY:
        return "ALC_OUT_OF_MEMORY";
    default:
        return "unknown ALC error";
    }
}

// Takes ownership of both handles, which the destructor releases. The rate is read back from the
// device because it may differ from what was asked for; it stays 0 if the query writes nothing.
OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : m_device(device), m_context(context), m_loopback(loopback)
{
    ALCint rate = 0;
    alcGetIntegerv(m_device, ALC_FREQUENCY, 1, &rate);
    m_sampleRate = rate;
    // Assigning a null pointer to a std::string is undefined, so the name stays empty when the
    // device gives none.
    if (const ALCchar* n = alcGetString(m_device, ALC_DEVICE_SPECIFIER)) m_name = n;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openOutput(std::string& error, const char* deviceName)
{
    alcGetError(nullptr);
    // The sound libraries write a page of probing to standard error when no card answers;
    // what they said is kept for the one line the caller logs.
    StderrCapture chatter;
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device)
    {
        // OpenAL's error code says little here (OpenAL Soft reports an unplugged ALSA card as
        // out of memory); the device, the driver list and the library's last word say more.
        error = std::string("no sound device could be opened (") +
                (deviceName ? deviceName : "the default device");
        // With a null deviceName, ALSOFT_DRIVERS set to alsa and no captured text, the message
        // ends "(the default device, ALSOFT_DRIVERS=alsa)".
        if (const char* drivers = std::getenv("ALSOFT_DRIVERS"))
            error += std::string(", ALSOFT_DRIVERS=") + drivers;
        if (const std::string said = StderrCapture::lastLine(chatter.finish()); !said.empty())
            error += ": " + said;
        error += ")";
        return nullptr;
    }
    // Null attributes leave the mixing rate and format to the library.
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context))
    {
        // The error code has to be read while the device is still open. This branch also covers a
        // context that was created but could not be made current, hence the check before
        // destroying it.
        error = std::string("the sound device opened but gave no context (") +
                alcErrorName(alcGetError(device)) + ")";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    chatter.finish();
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, false));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(std::string& error, int sampleRate)
{
    const LoopbackApi& api = loopbackApi();
    if (!api.open || !api.isFormatSupported || !api.render)
    {
        error = "this OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    ALCdevice* device = api.open(nullptr);
    if (!device)
    {
        // There is no device to ask after a failed open, so the error is read with a null one.
        error = std::string("the loopback device did not open (") + alcErrorName(alcGetError(nullptr)) + ")";
        return nullptr;
    }
    if (!api.isFormatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT))
    {
        error = "the loopback device cannot mix 16-bit stereo at " + std::to_string(sampleRate) + " Hz";
        alcCloseDevice(device);
        return nullptr;
    }
    // Key and value pairs ended by a 0. They repeat the format just checked, which is also the
    // layout render() sizes its buffer for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context))
    {
        error =
            std::string("the loopback device gave no context (") + alcErrorName(alcGetError(device)) + ")";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, true));
}

OpenAlDevice::~OpenAlDevice()
{
    // OpenAL wants a context released before it is destroyed, and its contexts destroyed before
    // the device closes. Another device's context, if current, is left alone.
    if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void OpenAlDevice::makeCurrent() const
{
    if (alcGetCurrentContext() != m_context) alcMakeContextCurrent(m_context);
}

std::span<const int16_t> OpenAlDevice::render(int frames)
{
    assert(m_loopback && "OpenAlDevice::render: only a loopback device mixes on request");
    assert(frames >= 0 && "OpenAlDevice::render: negative frame count");
    // Two samples per frame: 441 frames at 44100 Hz give 882 values, or 10 ms of sound. The
    // returned span points into m_mixed, so the next render() overwrites or invalidates it.
    m_mixed.resize(static_cast<size_t>(frames) * 2);
    makeCurrent();
    // The pointer is set here because only openLoopback builds a device with m_loopback true,
    // after checking it.
    loopbackApi().render(m_device, m_mixed.data(), frames);
    return m_mixed;
}

} // namespace pm
