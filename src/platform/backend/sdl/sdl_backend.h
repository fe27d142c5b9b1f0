// The desktop: the game's SDL window and renderer, events into the engine (touches, keys,
// quit, fullscreen, pause and focus), and each frame drawn by the scene renderer.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/sdl_input.h"
#include "platform/scene/backend.h"

namespace pm {

class SceneRenderer;

class SdlBackend final : public Backend
{
public:
    // A portrait window in points; shrunk to fit a smaller screen.
    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;

    // Opens the window; nullptr with `error` set when there is no display to open it on.
    // SDL's offscreen and dummy video count as a display only when asked for by name
    // (SDL_VIDEODRIVER), since SDL falls back to them by itself.
    static std::unique_ptr<SdlBackend> open(std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void pollEvents(Engine& engine) override;
    void present(Engine& engine) override;
    bool quitRequested() const override { return m_quit; }
    // The renderer's output in pixels.
    Vec2 screenSize() const override { return m_metrics.pixels; }
    float screenDpi() const override { return m_dpi; }
    const char* name() const override { return "sdl"; }

    // Where pause and focus changes go, so the app can checkpoint its store as well;
    // without a handler they go straight to the engine's components.
    void setPauseHandler(std::function<void(bool paused)> handler) { m_onPause = std::move(handler); }
    void setFocusHandler(std::function<void(bool focused)> handler) { m_onFocus = std::move(handler); }

    // Switches between the window and desktop fullscreen (F11).
    void toggleFullscreen();
    bool fullscreen() const;
    bool paused() const { return m_paused; }
    bool focused() const { return m_focused; }
    // True when the renderer says presenting waits for the display's refresh.
    bool vsync() const { return m_vsync; }
    // The display's refresh rate in Hz; 0 when SDL does not know it.
    int refreshRate() const { return m_refreshRate; }
    const char* rendererName() const { return m_rendererName; }
    long long presentedFrames() const { return m_presented; }
    // Presented frames that drew something over the background (the game's own pictures).
    long long picturedFrames() const { return m_pictured; }
    const WindowMetrics& metrics() const { return m_metrics; }
    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer);
    void handleWindowEvent(const SDL_WindowEvent& event, Engine& engine);
    void setPaused(bool paused, Engine& engine);
    void setFocused(bool focused, Engine& engine);
    void refreshMetrics();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    std::unique_ptr<SceneRenderer> m_scene;
    SdlInput m_input;
    WindowMetrics m_metrics;
    float m_dpi = 0;
    std::function<void(bool)> m_onPause;
    std::function<void(bool)> m_onFocus;
    const char* m_rendererName = "";
    bool m_vsync = false;
    int m_refreshRate = 0;
    bool m_quit = false;
    bool m_paused = false;
    bool m_focused = true;
    long long m_presented = 0;
    long long m_pictured = 0;
};

} // namespace pm
