// The small rules of the character shop's ceremonies, kept apart so they read as tables.
#pragma once

#include <string>

#include "platform/math/vec.h"

namespace charshop {

// How the gift box spins and bursts for the character coming up: ids from 20 spin 13 times
// and burst epic, 12 to 19 spin 14 times and burst rare, the rest spin 15 times (the rarity
// follows the id, not the character's own rarity).
struct GiftBoxRoll
{
    int spins;
    int rarity; // 0 common, 1 rare, 2 epic
};
inline GiftBoxRoll giftBoxRoll(int characterId)
{
    if (characterId >= 20) return {13, 2};
    if (characterId >= 12) return {14, 1};
    return {15, 0};
}

// Extra particles of the celebration burst for a rarity.
inline int burstParticles(int rarity)
{
    return rarity == 1 ? 100 : rarity == 2 ? 200 : 0;
}

// The rarity label of a character: its text and colour.
struct RarityLabel
{
    std::string text;
    pm::Color colour;
};
inline RarityLabel rarityLabel(int rarity)
{
    if (rarity == 1) return {"RARE", {1, 0.9215686f, 0.01568628f, 1}};
    if (rarity == 2) return {"EPIC", {1, 0, 1, 1}};
    return {"", pm::Color::white()};
}

// Seconds one spin of the box takes with `spinsLeft` still to go, this one included.
inline float spinSeconds(int spinsLeft)
{
    return spinsLeft > 4 ? 0.12f : 0.2f;
}

} // namespace charshop
