// A drop shadow under the graphic on the same object: the renderer draws the graphic
// again first, offset by effectDistance, in effectColor.
#pragma once

#include "platform/ui/ui_component.h"

namespace pm {

class Shadow : public Behaviour<Shadow, UiComponent>
{
public:
    Color effectColor() const { return m_color; }
    void setEffectColor(Color c) { m_color = c; }
    // Offset in canvas units; y up.
    Vec2 effectDistance() const { return m_distance; }
    void setEffectDistance(Vec2 d) { m_distance = d; }
    // The shadow's alpha is multiplied by the graphic's.
    bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void setUseGraphicAlpha(bool on) { m_useGraphicAlpha = on; }

private:
    Color m_color{0, 0, 0, 0.5f};
    Vec2 m_distance{1, -1};
    bool m_useGraphicAlpha = true;
};

} // namespace pm
