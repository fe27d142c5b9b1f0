// Keeps a rectangle against the top edge of the screen when the root canvas is letterboxed
// above and below (a window taller than the game's shape), as a phone's safe area places a
// top bar: at the edge, not floating inside the letterboxed column. The canvas renderer
// lets the pinned subtree draw in the bar above the viewport; touches reach it there too.
#pragma once

#include "platform/ui/ui_component.h"

namespace pm {

class ScreenTopPin : public Behaviour<ScreenTopPin, UiComponent>
{
public:
    // The gap between the top of the screen and the top of the viewport, canvas units.
    float gap() const;
    // The lift added to the anchored position now (what the last lateUpdate applied).
    float applied() const { return m_applied; }

    void lateUpdate() override { apply(); }
    void onDisable() override;
    // Moves the rectangle by the change of the gap since the last call; whatever else moved
    // it (a tween, a layout) is kept.
    void apply();

private:
    float m_applied = 0;
};

} // namespace pm
