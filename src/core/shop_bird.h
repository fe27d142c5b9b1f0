// One character of the character shop's catalogue; a character's id is its index in
// the catalogue.
#pragma once

#include <string>

#include "platform/math/vec.h"

struct ShopBird
{
    std::string objectCharacter;     // resource path of the character's model template
    std::string imagePortrait;       // resource path of the portrait on its shop button
    std::string m_textCharacterName; // name shown while the character is selected
    pm::Color colorTrailStart;       // start colour of both rig trails
    pm::Color colorTrailEnd;         // end colour of both rig trails
    pm::Color colorFeathers;         // start colour of the rig's particle emitter
    int rarity = 0;                  // 1 rare, 2 epic, anything else common
};
