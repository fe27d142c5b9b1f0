// Marks a plain-colour image that fills its canvas (a dialog's dim) as covering the whole
// screen: when the root canvas is letterboxed, the canvas renderer draws it over the bars
// too, and over a top bar pinned above the viewport, so a dialog dims everything. Its
// rectangle, and so its children's layout and its touches, stay the canvas's.
#pragma once

#include "platform/ui/ui_component.h"

namespace pm {

class ScreenCover : public Behaviour<ScreenCover, UiComponent>
{
public:
    const char* typeName() const override { return "ScreenCover"; }
};

} // namespace pm
