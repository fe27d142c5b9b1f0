// Reading the character shop's state for the driver.
#include "app/driver/charshop_commands.h"

#include "charshop/shop_scene.h"
#include "charshop/z_unlock_manager.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"

namespace pm::driver {

namespace {

// The shop scene's component, found even while its root is hidden.
ShopScene* shopScene(Engine& engine)
{
    // The registered instance is tried first and the search by name is the fallback. The result is
    // null when there is no such root or it carries no ShopScene, so the caller must test it.
    if (ShopScene* s = ShopScene::instance.get()) return s;
    GameObject* root = engine.findIncludingInactive("CharShop");
    return root ? root->getComponent<ShopScene>() : nullptr;
}

} // namespace

// Answers JSON null while there is no game scene. Otherwise the "giftBox" and "popupItem" keys
// appear only when their objects are found, so a script must expect either to be absent.
nlohmann::json describeCharShop(Engine& engine)
{
    nlohmann::json j = nlohmann::json::object();
    GameScene* scene = GameScene::instance.get();
    if (!scene) return nullptr;
    nlohmann::json owned = nlohmann::json::array();
    // Birds are listed by their index in the shop list: owning the first and the fourth gives
    // [0,3].
    for (size_t i = 0; i < scene->m_listShopBirds.size(); ++i)
        if (GameScene::isBirdOwned(static_cast<int>(i))) owned.push_back(i);
    j["purse"] = scene->GetCurrentCoins();
    j["price"] = scene->GetCurrentShopPrice();
    j["purchases"] = scene->currentPurchaseCount();
    j["selected"] = scene->GetCurrentSelectedBird();
    j["state"] = static_cast<int>(scene->m_eState);
    j["owned"] = owned;
    // The position is read from the stored preferences, 0 when unset, and the other values from
    // the live component.
    if (ShopScene* shop = shopScene(engine))
        j["giftBox"] = {{"position", pm::Prefs::GetInt(PrefKeys::currentUnlockedBird.text, 0)},
                        {"spinsLeft", shop->unlockCount},
                        {"spinsDone", shop->m_spinsDone},
                        {"rarity", shop->currentShopRarity},
                        {"extraParticles", shop->m_extraParticles},
                        {"pause", shop->currentTimer},
                        {"focused", shop->m_focusedBird}};
    if (ZUnlockManager* popup = ZSingleton<ZUnlockManager>::Instance()) j["popupItem"] = popup->m_itemId;
    return j;
}

} // namespace pm::driver
