// The start scene: the gate before the game scene.
#pragma once

namespace pm {
class Engine;
}

namespace content {
void buildStartScene(pm::Engine& e);
}
