// The catch-the-coins minigame's root in the world, hidden until a full fever bar shows it.
#include "content/scenes/installers.h"
#include "gameplay/game_scene.h"
#include "minigame/minigame_controller.h"

namespace content {

void installMinigame(GameSceneSkeleton& s)
{
    pm::GameObject& root = s.e.createObject("MinigameRoot", &s.world);
    auto& controller = root.addComponent<MinigameController>();
    root.setActive(false);
    s.scene.m_MinigameController = controller;
}

} // namespace content
