// The decoration shop panel and the unlock panel, hidden until the egg screen opens them.
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "gameplay/game_scene.h"
#include "shop/shop_panel_script.h"
#include "shop/unlock_panel_script.h"

namespace content {

void installShop(GameSceneSkeleton& s)
{
    auto& shopScript = hiddenPanel(s.e, s.panels, "ShopPanel").addComponent<ShopPanelScript>();
    auto& unlockScript = hiddenPanel(s.e, s.panels, "UnlockPanel").addComponent<UnlockPanelScript>();
    s.scene.m_shopPanel = shopScript;
    s.scene.m_unlockPanel = unlockScript;
}

} // namespace content
