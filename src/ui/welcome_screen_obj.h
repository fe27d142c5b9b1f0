// The first-run welcome screen; the scene controller shows it and starts its tutorial.
#pragma once

#include "platform/scene/component.h"

class WelcomeScreenObj : public pm::Behaviour<WelcomeScreenObj>
{
public:
    // Builds the page dots and starts paging through the tutorial frames.
    void initiateTutorial() {}
    const char* typeName() const override { return "WelcomeScreenObj"; }
};
