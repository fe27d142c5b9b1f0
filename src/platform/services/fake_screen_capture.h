// The screen capture of tests: writes nothing, records each name asked for (refused ones too).
#pragma once

#include <string>
#include <vector>

#include "platform/services/data_folder.h"
#include "platform/services/screen_capture.h"

namespace pm {

class FakeScreenCapture final : public ScreenCapture
{
public:
    struct Asked
    {
        std::string fileName;
        bool accepted;
    };
    bool capture(std::string_view fileName) override
    {
        const bool ok = isPlainFileName(fileName);
        m_asked.push_back({std::string(fileName), ok});
        return ok;
    }
    void endFrame() override {}
    const std::vector<Asked>& asked() const { return m_asked; }

private:
    std::vector<Asked> m_asked;
};

} // namespace pm
