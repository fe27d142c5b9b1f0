// The cross-promotion manager of the template. It shows nothing: the maker's other games are
// promoted by the arcade panel.
#pragma once

#include "core/z_singleton.h"

class ZCrossPromoMgr : public ZSingleton<ZCrossPromoMgr>
{
public:
    void ShowCrossPromo() {}

    const char* typeName() const override { return "ZCrossPromoMgr"; }
};
