// The game scene: the egg post, its top bar and panels, the world behind it, the pool
// templates and the controllers, wired to the designer data.
#pragma once

namespace pm {
class Engine;
}
struct GameData;

namespace content {
void buildGameScene(pm::Engine& e, const GameData& data);
}
