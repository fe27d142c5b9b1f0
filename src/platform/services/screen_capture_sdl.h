// The desktop's screen capture: at the end of the frame the scene is drawn off-screen
// (renderScreenshot, at the engine's screen size) into the data folder.
#pragma once

#include <string>
#include <vector>

#include "platform/services/screen_capture.h"

namespace pm {

class SdlScreenCapture final : public ScreenCapture
{
public:
    explicit SdlScreenCapture(Engine& engine) : m_engine(engine) {}
    bool capture(std::string_view fileName) override;
    void endFrame() override;

private:
    Engine& m_engine;
    std::vector<std::string> m_asked;
};

} // namespace pm
