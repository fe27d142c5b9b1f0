// A named drawing style (diffuse, transparent) that designers hand to UI bindings.
#pragma once

#include <string>

namespace pm {

struct Shader
{
    std::string name;
};

} // namespace pm
