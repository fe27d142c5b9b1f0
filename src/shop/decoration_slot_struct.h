// A decoration slot of the egg scene: where it sits and which catalogue items it can
// show, in priority order (the first equipped one wins).
#pragma once

#include <string>
#include <vector>

#include "platform/math/vec.h"

struct DecorationSlotStruct
{
    std::string m_name;             // scene object name of the slot
    pm::Vec2 m_position;            // local position on the egg, world units, egg centred at the origin
    std::vector<int> m_indexChecks; // catalogue ids this slot can show, in priority order
};
