// Opening the window, the event pump and presenting frames.
#include "platform/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
// SDL picks these when no real display answers; then there is no window to show.
bool isHeadlessDriver(std::string_view driver)
{
    return driver == "offscreen" || driver == "dummy";
}

bool sameDriverName(const char* a, const char* b)
{
    return a && b && SDL_strcasecmp(a, b) == 0;
}

// The default window, shrunk to 85% of the usable height of a screen too small for it, so
// that its title bar and frame fit as well.
void windowSize(int& width, int& height)
{
    width = SdlBackend::kWindowWidth;
    height = SdlBackend::kWindowHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const int fit = usable.h * 85 / 100;
    if (fit >= height) return;
    width = static_cast<int>(std::lround(static_cast<double>(width) * fit / height));
    height = fit;
}
} // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(std::string& error)
{
    SdlInput::setHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("no display to open a window on (SDL video: ") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && isHeadlessDriver(driver) && !sameDriverName(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver))
    {
        error = std::string("no display to open a window on (SDL found only its '") + driver +
                "' video driver); run it on a desktop, or set SDL_VIDEODRIVER=" + driver +
                " to run without showing a window";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    int width = 0, height = 0;
    windowSize(width, height);
    SDL_Window* window = SDL_CreateWindow("Pellowmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
    {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
    {
        Log::info(std::string("SdlBackend: no accelerated renderer (") + SDL_GetError() +
                  "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
    {
        error = std::string("the window opened but nothing can draw in it (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer));
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0)
    {
        m_rendererName = info.name;
        // SDL's software renderer reports vsync but does not wait for the display.
        m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    refreshMetrics();
    m_scene = std::make_unique<SceneRenderer>(m_renderer);
    Log::info(std::string("SdlBackend: ") + SDL_GetCurrentVideoDriver() + " video, " + m_rendererName +
              " renderer" + (m_vsync ? " with vsync" : "") + ", " +
              std::to_string(static_cast<int>(m_metrics.pixels.x)) + "x" +
              std::to_string(static_cast<int>(m_metrics.pixels.y)) + " pixels");
}

SdlBackend::~SdlBackend()
{
    m_scene.reset(); // its textures belong to the renderer
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::refreshMetrics()
{
    SDL_DisplayMode mode{};
    m_refreshRate = SDL_GetWindowDisplayMode(m_window, &mode) == 0 ? mode.refresh_rate : 0;
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    if (SDL_GetRendererOutputSize(m_renderer, &pw, &ph) != 0 || pw <= 0 || ph <= 0) return;
    m_metrics.points = {static_cast<float>(w), static_cast<float>(h)};
    m_metrics.pixels = {static_cast<float>(pw), static_cast<float>(ph)};
    // The display's density in points, times the window's pixels per point on a HiDPI screen.
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0 && w > 0)
        m_dpi = ddpi * static_cast<float>(pw) / static_cast<float>(w);
    else
        m_dpi = 0;
}

void SdlBackend::pollEvents(Engine& engine)
{
    refreshMetrics(); // the window may be on another display now, of another density and refresh
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(true, engine);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false, engine);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == SDL_GetWindowID(m_window)) handleWindowEvent(event.window, engine);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) toggleFullscreen();
            m_input.handle(event, engine.input(), m_metrics);
            break;
        default:
            m_input.handle(event, engine.input(), m_metrics);
            break;
        }
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event, Engine& engine)
{
    // A resize, restore or expose may give the renderer a fresh surface: draw it whole.
    if (m_scene) m_scene->redrawWhole();
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        setPaused(true, engine);
        break;
    // Coming back from the taskbar is a restore, or straight to maximised if it was.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        setPaused(false, engine);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setFocused(true, engine);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        setFocused(false, engine);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        refreshMetrics();
        break;
    default:
        break;
    }
}

void SdlBackend::setPaused(bool paused, Engine& engine)
{
    // Minimise and the application's background event both report one change.
    if (paused == m_paused) return;
    m_paused = paused;
    if (m_onPause)
        m_onPause(paused);
    else
        engine.sendApplicationPause(paused);
}

void SdlBackend::setFocused(bool focused, Engine& engine)
{
    if (focused == m_focused) return;
    m_focused = focused;
    // A press held when the window lost focus will never see its release here.
    if (!focused) m_input.cancelAll(engine.input());
    if (m_onFocus)
        m_onFocus(focused);
    else
        engine.sendApplicationFocus(focused);
}

bool SdlBackend::fullscreen() const
{
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::toggleFullscreen()
{
    if (SDL_SetWindowFullscreen(m_window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::warning(std::string("SdlBackend: fullscreen could not be switched (") + SDL_GetError() + ")");
    refreshMetrics();
}

void SdlBackend::present(Engine& engine)
{
    if (m_paused) return; // minimised: nobody sees it, and SDL may not wait for the display
    m_scene->draw(engine, m_metrics.pixels);
    SDL_RenderPresent(m_renderer);
    ++m_presented;
    if (m_scene->lastCommandCount() > 0) ++m_pictured;
}

} // namespace pm
