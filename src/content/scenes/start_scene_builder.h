// The start scene: the privacy-consent gate before the game scene.
#pragma once

struct GameData;

namespace pm {
class Engine;
}

namespace content {
// The consent screen (hidden until its manager finds no consent stored) and its manager,
// which goes straight on to the game scene when consent is stored.
void buildStartScene(pm::Engine& e, const GameData& data);
} // namespace content
