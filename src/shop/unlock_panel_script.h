// The unlock panel's component; its object's active state is what the egg screen tests.
#pragma once

#include "platform/scene/component.h"

class UnlockPanelScript : public pm::Behaviour<UnlockPanelScript>
{
public:
    const char* typeName() const override { return "UnlockPanelScript"; }
};
