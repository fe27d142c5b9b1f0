// What the engine needs from the machine it runs on: events, drawing, and a way to
// know the screen. The headless backend runs with none of them; the SDL backend is the desktop.
#pragma once

#include "platform/math/vec.h"

namespace pm {

class Engine;

class Backend
{
public:
    virtual ~Backend() = default;
    // Feeds pending window and input events into the engine (touches, keys, pause, focus).
    virtual void pollEvents(Engine& engine) = 0;
    // Draws the frame as the engine's state shows it now.
    virtual void present(Engine& engine) = 0;
    // True once the player closed the window (the engine then quits).
    virtual bool quitRequested() const { return false; }
    // Screen size in pixels.
    virtual Vec2 screenSize() const = 0;
    // Screen density in pixels per inch; 0 when the machine does not say.
    virtual float screenDpi() const { return 0; }
    virtual const char* name() const = 0;
};

} // namespace pm
