// Makes a canvas's graphics hittable: a graphic takes hits only while the nearest canvas
// above it has an enabled raycaster. The event system walks every root canvas that has one.
#pragma once

#include <vector>

#include "platform/ui/raycast_result.h"
#include "platform/ui/ui_component.h"

namespace pm {

class GraphicRaycaster : public Behaviour<GraphicRaycaster, UiComponent>
{
public:
    GraphicRaycaster() : Behaviour(UiRole::Raycaster) {}

    // Appends the hits in `root`'s tree (a root canvas) at `screenPoint`, in drawing order;
    // `depth` numbers them across canvases and is advanced. Never allocates beyond `out`'s growth.
    static void raycastCanvasTree(Canvas& root, Vec2 screenPoint, int& depth,
                                  std::vector<RaycastResult>& out);

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace pm
