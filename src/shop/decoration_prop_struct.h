// A fixed picture on the egg scene that progress switches on: the trophy shelf and
// the trophies, one per completed egg.
#pragma once

#include <string>

#include "platform/math/vec.h"

struct DecorationPropStruct
{
    std::string m_sprite; // resource path of the picture
    pm::Vec2 m_position;  // world position on the egg scene, in world units
    float m_scale = 1;    // of the picture
};
