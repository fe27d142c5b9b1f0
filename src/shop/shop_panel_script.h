// The shop panel's component; its object's active state is what the egg screen tests.
#pragma once

#include "platform/scene/component.h"

class ShopPanelScript : public pm::Behaviour<ShopPanelScript>
{
public:
    // 0 closes the panel.
    void ButtonCallback(int index)
    {
        if (index == 0) gameObject().setActive(false);
    }
    const char* typeName() const override { return "ShopPanelScript"; }
};
