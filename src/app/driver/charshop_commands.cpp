// Running the character shop's operations from a script and reading its state.
#include "app/driver/charshop_commands.h"

#include <functional>
#include <ostream>

#include "charshop/shop_scene.h"
#include "charshop/z_unlock_manager.h"
#include "core/pref_keys.h"
#include "gameplay/game_scene.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"

namespace pm::driver {

namespace {

struct Entry
{
    std::string_view name;
    std::function<void(GameScene&, ShopScene*, ZUnlockManager*, const std::vector<int>&)> run;
};

const std::vector<Entry>& table()
{
    using A = const std::vector<int>&;
    static const std::vector<Entry> entries = {
        {"AddCoins", [](GameScene& g, ShopScene*, ZUnlockManager*, A a) { g.AddCoins(a[0], true); }},
        {"SpendCoins", [](GameScene& g, ShopScene*, ZUnlockManager*, A a) { g.SpendCoins(a[0]); }},
        {"ResetCoins", [](GameScene& g, ShopScene*, ZUnlockManager*, A) { g.ResetCoins(); }},
        {"PurchaseItem", [](GameScene& g, ShopScene*, ZUnlockManager*, A) { g.PurchaseItem(); }},
        {"BuyBird", [](GameScene& g, ShopScene*, ZUnlockManager*, A a) { g.BuyBird(a[0]); }},
        {"BuyBall", [](GameScene& g, ShopScene*, ZUnlockManager*, A a) { g.BuyBall(a[0]); }},
        {"ConfirmBirdPurchase",
         [](GameScene& g, ShopScene*, ZUnlockManager*, A a) { g.ConfirmBirdPurchase(a[0]); }},
        {"ConfirmCasinoPurchase",
         [](GameScene& g, ShopScene*, ZUnlockManager*, A a) { g.ConfirmCasinoPurchase(a[0]); }},
        {"UseBird", [](GameScene& g, ShopScene*, ZUnlockManager*, A a) { g.UseBird(a[0]); }},
        {"ShowShop", [](GameScene& g, ShopScene*, ZUnlockManager*, A a) { g.ShowShop(a[0] != 0); }},
        {"ShowUnlock", [](GameScene& g, ShopScene*, ZUnlockManager*, A) { g.ShowUnlock(); }},
        {"UnlockNewItem", [](GameScene& g, ShopScene*, ZUnlockManager*, A) { g.UnlockNewItem(); }},
        {"UnlockNow",
         [](GameScene&, ShopScene* s, ZUnlockManager*, A) {
             if (s) s->UnlockNow();
         }},
        {"SelectBird",
         [](GameScene&, ShopScene* s, ZUnlockManager*, A) {
             if (s) s->SelectBird();
         }},
        {"Back",
         [](GameScene&, ShopScene* s, ZUnlockManager*, A) {
             if (s) s->Back();
         }},
        {"PopupShowUnlock",
         [](GameScene&, ShopScene*, ZUnlockManager* u, A a) {
             if (u) u->ShowUnlock(a[0], a[1]);
         }},
        {"UnlockBirdAnim",
         [](GameScene&, ShopScene*, ZUnlockManager* u, A) {
             if (u) u->UnlockBirdAnim();
         }},
        {"PlayFromUnlock",
         [](GameScene&, ShopScene*, ZUnlockManager* u, A) {
             if (u) u->PlayFromUnlock();
         }},
        {"CloseButton",
         [](GameScene&, ShopScene*, ZUnlockManager* u, A) {
             if (u) u->CloseButton();
         }},
    };
    return entries;
}

// The shop scene's component, found even while its root is hidden.
ShopScene* shopScene(Engine& engine)
{
    if (ShopScene* s = ShopScene::instance.get()) return s;
    GameObject* root = engine.findIncludingInactive("CharShop");
    return root ? root->getComponent<ShopScene>() : nullptr;
}

} // namespace

void runCharShopOp(Engine& engine, const Command& c, std::ostream& err)
{
    GameScene* scene = GameScene::instance.get();
    if (!scene)
    {
        err << "line " << c.line << ": charshop " << c.text << ": the game scene is not running\n";
        return;
    }
    std::vector<int> args;
    for (float v : c.points)
        args.push_back(static_cast<int>(v));
    const CharShopOp* op = findCharShopOp(c.text);
    if (!op || static_cast<size_t>(op->args) != args.size())
    {
        err << "line " << c.line << ": charshop " << c.text << " is not an operation with " << args.size()
            << " numbers\n";
        return;
    }
    ShopScene* shop = shopScene(engine);
    ZUnlockManager* popup = ZSingleton<ZUnlockManager>::Instance();
    for (const Entry& e : table())
        if (e.name == c.text)
        {
            e.run(*scene, shop, popup, args);
            return;
        }
    err << "line " << c.line << ": charshop " << c.text << " has no runner\n";
}

nlohmann::json describeCharShop(Engine& engine)
{
    nlohmann::json j = nlohmann::json::object();
    GameScene* scene = GameScene::instance.get();
    if (!scene) return nullptr;
    nlohmann::json owned = nlohmann::json::array();
    for (size_t i = 0; i < scene->m_listShopBirds.size(); ++i)
        if (GameScene::isBirdOwned(static_cast<int>(i))) owned.push_back(i);
    j["purse"] = scene->GetCurrentCoins();
    j["price"] = scene->GetCurrentShopPrice();
    j["purchases"] = scene->currentPurchaseCount();
    j["selected"] = scene->GetCurrentSelectedBird();
    j["state"] = static_cast<int>(scene->m_eState);
    j["owned"] = owned;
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

nlohmann::json takeSounds(Engine& engine)
{
    nlohmann::json list = nlohmann::json::array();
    auto* backend = dynamic_cast<HeadlessAudioBackend*>(&audioBackend(engine));
    if (!backend) return list;
    for (size_t i = 0; i < backend->eventCount(); ++i)
    {
        const AudioEvent& ev = backend->event(i);
        if (ev.kind == AudioEventKind::Stop || !ev.clip) continue;
        list.push_back(ev.clip->name());
    }
    backend->clearEvents();
    return list;
}

} // namespace pm::driver
