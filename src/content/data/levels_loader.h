// levels.json: the egg levels and the egg screen's pictures.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/level_struct.h"

// The egg controller's designer table, as levels.json holds it.
struct EggLevelTable
{
    std::vector<LevelStruct> m_Levels;                   // at least one per egg picture
    std::vector<std::string> m_EggSprites;               // one egg picture per level
    std::vector<std::string> m_crackedPartialEggSprites; // crack stages; entries 0, 1 and 3 are shown
    std::vector<std::string> m_faceSprites;              // normal face, cracked face
    std::vector<std::string> m_HeartLikeSprites;         // empty heart, filled heart
    std::string m_insideEggSprite;                       // inside of the egg, shown after the crack
};

void from_json(const nlohmann::json& json, LevelStruct& level);

EggLevelTable loadLevels(std::string_view text, std::string_view fileName);
