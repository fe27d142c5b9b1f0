// Capturing the screen into a file of the persistent data folder (CaptureScreenshot). As on
// a phone the file appears a frame or so later: check with the data folder's fileExists.
// The desktop draws the frame off-screen; tests and the driver may use the recording fake.
#pragma once

#include <memory>
#include <string_view>

namespace pm {

class Engine;

class ScreenCapture
{
public:
    virtual ~ScreenCapture() = default;
    // Asks for the screen to be written as a PNG to the plain name `fileName` in the data
    // folder; false (and a log line) when the name is not plain (data_folder.h).
    virtual bool capture(std::string_view fileName) = 0;
    // At the end of every frame, after drawing: writes what was asked.
    virtual void endFrame() = 0;
};

// The engine's screen capture; the recording fake is installed on first use.
ScreenCapture& screenCapture(Engine& engine);
ScreenCapture& installScreenCapture(Engine& engine, std::shared_ptr<ScreenCapture> capture);

} // namespace pm
