// The cross-promotion arcade: the arcade button opens its panel.
#pragma once

#include "core/z_singleton.h"

class ZPlexa : public ZSingleton<ZPlexa>
{
public:
    // Opens the arcade panel.
    void Initialize() {}
    const char* typeName() const override { return "ZPlexa"; }
};
