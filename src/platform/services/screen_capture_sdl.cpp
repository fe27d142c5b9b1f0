// Writing asked-for captures with the off-screen renderer.
#include "platform/services/screen_capture_sdl.h"

#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/data_folder.h"

namespace pm {

// Collects names of screenshots during a frame and writes them at its end. capture() checks and
// queues the name, so true means accepted, not written.
bool SdlScreenCapture::capture(std::string_view fileName)
{
    std::string why;
    if (!isPlainFileName(fileName, &why))
    {
        Log::error("Screen capture: '" + std::string(fileName) + "' is refused: " + why);
        return false;
    }
    m_asked.emplace_back(fileName);
    return true;
}

void SdlScreenCapture::endFrame()
{
    if (m_asked.empty()) return;
    std::vector<std::string> asked;
    // Emptied before the folder is checked, so without a data folder the requests are dropped, not
    // retried every frame; the log names just the first.
    asked.swap(m_asked);
    const std::filesystem::path dir = dataFolder(m_engine).path();
    if (dir.empty())
    {
        Log::error("Screen capture: there is no data folder to write '" + asked.front() + "' to");
        return;
    }
    for (const std::string& name : asked)
        renderScreenshot(m_engine, m_engine.screenSize(), dir / name); // a failure logs its reason
}

} // namespace pm
