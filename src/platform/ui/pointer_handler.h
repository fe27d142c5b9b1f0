// What the event system tells the component that a touch pressed: down, up, and click
// (down and up on the same handler). Any component may implement it; the event system
// sends to the first active, enabled one on the touched object or above it.
#pragma once

#include "platform/math/vec.h"

namespace pm {

class GameObject;

struct PointerEvent
{
    int fingerId = 0;
    Vec2 position;                   // screen pixels, origin top-left
    Vec2 pressPosition;              // where the finger went down
    GameObject* hitObject = nullptr; // top-most graphic's object under the finger (may be a child)
};

class PointerHandler
{
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
};

} // namespace pm
