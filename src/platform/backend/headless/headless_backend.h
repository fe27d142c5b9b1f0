// Runs frames with no window, audio device or network, on a screen of a given size.
#pragma once

#include "platform/scene/backend.h"

namespace pm {

class HeadlessBackend final : public Backend
{
public:
    explicit HeadlessBackend(Vec2 screen = {1080, 1920}) : m_screen(screen) {}
    void pollEvents(Engine&) override {}
    void present(Engine&) override { ++m_presented; }
    Vec2 screenSize() const override { return m_screen; }
    void setScreenSize(Vec2 s) { m_screen = s; }
    float screenDpi() const override { return m_dpi; }
    void setScreenDpi(float dpi) { m_dpi = dpi; }
    const char* name() const override { return "headless"; }
    long long presentedFrames() const { return m_presented; }

private:
    Vec2 m_screen;
    float m_dpi = 0;
    long long m_presented = 0;
};

} // namespace pm
