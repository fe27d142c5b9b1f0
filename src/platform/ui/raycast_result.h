// One graphic under a screen point, as hit tests report it (valid for the frame it is made in).
#pragma once

#include "platform/math/vec.h"

namespace pm {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult
{
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr; // the graphic's nearest canvas
    int sortingOrder = 0;     // of that canvas
    int depth = 0;            // drawing order across the hit test: higher is drawn later, on top
    Vec2 screenPosition;
};

} // namespace pm
