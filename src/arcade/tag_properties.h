// One row of the arcade's tag table: the label shown on a game button.
#pragma once

#include <string>

#include "platform/math/vec.h"

struct TagProperties
{
    std::string Tag;     // text of the label
    pm::Color BGColor;   // colour of the label's background
    pm::Color TextColor; // colour of the label's text
};
