// A decoration slot of the egg scene: where it sits and which catalogue items it can
// show, in priority order (the first equipped one wins). The pictures are drawn on the
// egg's own 520 x 640 canvas (the backdrops on a 1000 x 800 one), so a slot on the egg sits at
// the egg's middle and a picture lands where it belongs on every egg.
#pragma once

#include <string>
#include <vector>

#include "platform/math/vec.h"

// Where a slot is drawn: on the egg (it wobbles with it, over the face), beside it (over
// the egg, standing still) or behind it (under the egg and the celebration's sun rays).
enum class DecorationLayer
{
    On,
    Beside,
    Behind
};

struct DecorationSlotStruct
{
    std::string m_name; // scene object name of the slot
    DecorationLayer m_layer = DecorationLayer::On;
    pm::Vec2 m_position;            // local position, world units, egg centred at the origin
    float m_scale = 1;              // of the picture
    std::vector<int> m_indexChecks; // catalogue ids this slot can show, in priority order
};
