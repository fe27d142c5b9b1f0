// One egg level of the designer table: the running likes total that hatches the egg
// and the number shown on its goal line.
#pragma once

#include <string>

struct LevelStruct
{
    int m_requiredLikes = 0;          // likes total (over all levels) at which this egg hatches
    std::string m_placeToRequiredTxt; // fills the goal line "REACH {0} MILLION"
};
