// Clips its subtree to its rectangle: the renderer cuts drawing there, and hit tests
// ignore points outside it (a scroll list's hidden rows cannot be tapped).
#pragma once

#include "platform/ui/ui_component.h"

namespace pm {

class RectMask2D : public Behaviour<RectMask2D, UiComponent>
{
public:
    RectMask2D() : Behaviour(UiRole::Mask) {}
};

} // namespace pm
