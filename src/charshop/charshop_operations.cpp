/*
 * Registers the game scene's, the shop's and the unlock popup's actions in an operation table, so
 * they can be called by object and operation name with a list of values. Each entry pairs a finder
 * with a body: the finder looks up the live target when the operation is called, and the body
 * casts the arguments and calls the method. The small helpers wrap plain member functions into
 * such entries, which leaves addCharShopOperations to read as a list.
 */
#include "charshop/charshop_operations.h"

#include "charshop/shop_scene.h"
#include "charshop/z_unlock_manager.h"
#include "gameplay/game_scene.h"

namespace {

using Args = std::vector<pm::OperationValue>;
using pm::ParamKind;

// Relies on the parameter kinds declared with the entry: the index is not checked, and std::get
// throws if the value holds another type.
int intAt(const Args& args, size_t i)
{
    return std::get<int>(args[i]);
}

// The shop scene's component, found through the game scene's shop root even while it is hidden.
ShopScene* shopScene()
{
    // The registered instance is preferred; the root is searched only when there is none, and null
    // comes back if the game scene or its root is absent too.
    if (ShopScene* s = ShopScene::instance.get()) return s;
    GameScene* scene = GameScene::instance.get();
    pm::GameObject* root = scene ? scene->m_objectShop.get() : nullptr;
    return root ? root->getComponent<ShopScene>() : nullptr;
}

template <class T>
void add(pm::OperationTable& table, std::string object, std::string name, std::vector<ParamKind> params,
         T* (*find)(), std::function<void(T&, const Args&)> body)
{
    table.add({std::move(object), std::move(name), std::move(params), false,
               [find, body = std::move(body)](const Args& args) {
                   // Looked up on every call, so entries can be added before the target exists and
                   // outlive it. With no target the body is skipped and false is returned.
                   T* target = find();
                   if (!target) return false;
                   body(*target, args);
                   return true;
               }});
}

GameScene* gameScene()
{
    return GameScene::instance.get();
}

ZUnlockManager* unlockManager()
{
    return ZSingleton<ZUnlockManager>::Instance();
}

// The general form, for bodies that need more than one plain call; the two overloads below build
// on it and are chosen by the method's signature.
void addScene(pm::OperationTable& t, std::string name, std::function<void(GameScene&, const Args&)> body,
              std::vector<ParamKind> params = {})
{
    add<GameScene>(t, "GameScene", std::move(name), std::move(params), gameScene, std::move(body));
}

void addScene(pm::OperationTable& t, std::string name, void (GameScene::*op)(int))
{
    // Declares the one Int that the body reads at index 0; the two must change together.
    addScene(t, std::move(name), [op](GameScene& g, const Args& a) { (g.*op)(intAt(a, 0)); },
             {ParamKind::Int});
}

void addScene(pm::OperationTable& t, std::string name, void (GameScene::*op)())
{
    addScene(t, std::move(name), [op](GameScene& g, const Args&) { (g.*op)(); });
}

} // namespace

void addCharShopOperations(pm::OperationTable& t)
{
    // The scene controller's purse and purchases.
    addScene(t, "AddCoins", [](GameScene& g, const Args& a) { g.AddCoins(intAt(a, 0), true); },
             {ParamKind::Int});
    addScene(t, "SpendCoins", &GameScene::SpendCoins);
    addScene(t, "ResetCoins", &GameScene::ResetCoins);
    addScene(t, "PurchaseItem", &GameScene::PurchaseItem);
    addScene(t, "BuyBird", &GameScene::BuyBird);
    addScene(t, "BuyBall", &GameScene::BuyBall);
    addScene(t, "ConfirmBirdPurchase", &GameScene::ConfirmBirdPurchase);
    addScene(t, "ConfirmCasinoPurchase", &GameScene::ConfirmCasinoPurchase);
    addScene(t, "UseBird", &GameScene::UseBird);
    // 1 browses the list, 0 opens the gift box.
    addScene(t, "ShowShop", [](GameScene& g, const Args& a) { g.ShowShop(intAt(a, 0) != 0); },
             {ParamKind::Int});
    addScene(t, "ShowUnlock", &GameScene::ShowUnlock);
    addScene(t, "UnlockNewItem", &GameScene::UnlockNewItem);

    // The shop scene's buttons.
    auto shop = [&t](std::string name, void (ShopScene::*op)()) {
        // The table is captured by reference because this helper runs only during registration,
        // while op is copied into the stored body, which is called later.
        add<ShopScene>(t, "ShopScene", std::move(name), {}, shopScene,
                       [op](ShopScene& s, const Args&) { (s.*op)(); });
    };
    shop("UnlockNow", &ShopScene::UnlockNow);
    shop("SelectBird", &ShopScene::SelectBird);
    shop("Back", &ShopScene::Back);

    // The unlock popup: an offer of one character at a price, its reveal, play and close.
    add<ZUnlockManager>(t, "ZUnlockManager", "ShowUnlock", {ParamKind::Int, ParamKind::Int}, unlockManager,
                        [](ZUnlockManager& u, const Args& a) { u.ShowUnlock(intAt(a, 0), intAt(a, 1)); });
    auto popup = [&t](std::string name, void (ZUnlockManager::*op)()) {
        add<ZUnlockManager>(t, "ZUnlockManager", std::move(name), {}, unlockManager,
                            [op](ZUnlockManager& u, const Args&) { (u.*op)(); });
    };
    popup("UnlockBirdAnim", &ZUnlockManager::UnlockBirdAnim);
    popup("PlayFromUnlock", &ZUnlockManager::PlayFromUnlock);
    popup("CloseButton", &ZUnlockManager::CloseButton);
}
