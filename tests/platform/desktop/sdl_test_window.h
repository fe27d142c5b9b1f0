// A game window on SDL's dummy video driver for the desktop tests, with an engine on it,
// and SDL events built in code and pushed through SDL's own queue.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/scene/engine.h"

namespace pm::test {

class SdlWindowTest : public ::testing::Test
{
protected:
    // No real display in tests: the dummy driver, unless offscreen was asked for.
    static void SetUpTestSuite()
    {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::strcmp(driver, "offscreen") != 0) setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    void SetUp() override
    {
        std::string error;
        std::unique_ptr<SdlBackend> backend = SdlBackend::open(error);
        ASSERT_TRUE(backend) << error;
        m_backend = backend.get();
        m_engine = std::make_unique<Engine>(std::move(backend));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
    }
    void TearDown() override { m_engine.reset(); }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    Engine& engine() { return *m_engine; }
    SdlBackend& backend() { return *m_backend; }
    Input& input() { return m_engine->input(); }

    SDL_Event windowEvent(SDL_WindowEventID kind) const
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(m_backend->window());
        e.window.event = static_cast<Uint8>(kind);
        return e;
    }

    std::unique_ptr<Engine> m_engine;
    SdlBackend* m_backend = nullptr;
};

inline SDL_Event eventOfType(SDL_EventType type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

inline SDL_Event mouseButton(SDL_EventType type, int x, int y, Uint32 which = 0,
                             Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event mouseMotion(int x, int y, bool leftHeld, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y from 0 to 1 across the window, as SDL gives them.
inline SDL_Event finger(SDL_EventType type, SDL_TouchID device, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    return e;
}

inline SDL_Event key(SDL_EventType type, SDL_Scancode scancode, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return e;
}

} // namespace pm::test
