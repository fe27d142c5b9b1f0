// What every 2D renderer shares: where it sorts among the others. The desktop
// renderer draws by sorting layer, then by order within the layer.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace pm {

class Renderer : public Component
{
public:
    // Layer name; the desktop renderer knows the order of the layers, "Default" first.
    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    void setSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    // Higher draws later, on top, within a layer.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

private:
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
};

} // namespace pm
