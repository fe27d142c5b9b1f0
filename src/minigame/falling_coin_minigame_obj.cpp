// The minigame coin's fall and its way out at the bottom.
#include "minigame/falling_coin_minigame_obj.h"

#include "minigame/minigame_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

void FallingCoinMinigameObj::update()
{
    pm::Transform& t = transform();
    // Down along its own axes, as a tilted coin would fall.
    t.setPosition(t.position() + t.rotation() * pm::Vec3{0, -m_fallSpeed * engine().time().deltaTime(), 0});
    if (t.position().y >= kFallenBelow) return;
    // A coin only flies while the minigame's root is shown, so the controller is found.
    if (MinigameController* controller = MinigameController::Instance())
        controller->removeFromFlight(gameObject());
    gameObject().setActive(false);
}
