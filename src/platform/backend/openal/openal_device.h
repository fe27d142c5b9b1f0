// An OpenAL device with its context: the machine's sound output, or a loopback device
// that mixes only when asked, so that sound time follows the caller (tests, tools).
#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pm {

class OpenAlDevice
{
public:
    // The named output (the default one when null); nullptr with `error` set when it cannot open.
    static std::unique_ptr<OpenAlDevice> openOutput(std::string& error, const char* deviceName = nullptr);
    // A stereo 16-bit loopback device at `sampleRate` Hz; nullptr with `error` set when unsupported.
    static std::unique_ptr<OpenAlDevice> openLoopback(std::string& error, int sampleRate = 44100);

    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // Sends the OpenAL calls that follow to this device's context.
    void makeCurrent() const;
    const std::string& name() const { return m_name; }
    bool isLoopback() const { return m_loopback; }
    // Output frames per second (Hz).
    int sampleRate() const { return m_sampleRate; }

    // Loopback only: mixes the next `frames` frames and returns them, interleaved left/right.
    std::span<const int16_t> render(int frames);

private:
    OpenAlDevice(ALCdevice* device, ALCcontext* context, bool loopback);

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_loopback;
    int m_sampleRate = 0;
    std::string m_name;
    std::vector<int16_t> m_mixed;
};

// Readable name of an ALC error code, for messages.
const char* alcErrorName(ALCenum error);

} // namespace pm
