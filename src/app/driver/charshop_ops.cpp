// The character shop operations the driver knows.
#include "app/driver/charshop_ops.h"

namespace pm::driver {

namespace {

// Keeps the fixed table of operation names with their argument counts and answers lookups in it.
// The span and the pointers handed out point into this constant table, so they stay valid for the
// whole run.
constexpr CharShopOp kOps[] = {
    {"AddCoins", 1},
    {"SpendCoins", 1},
    {"ResetCoins", 0},
    {"PurchaseItem", 0},
    {"BuyBird", 1},
    {"BuyBall", 1},
    {"ConfirmBirdPurchase", 1},
    {"ConfirmCasinoPurchase", 1},
    {"UseBird", 1},
    {"ShowShop", 1},
    {"ShowUnlock", 0},
    {"UnlockNewItem", 0},
    {"UnlockNow", 0},
    {"SelectBird", 0},
    {"Back", 0},
    {"PopupShowUnlock", 2},
    {"UnlockBirdAnim", 0},
    {"PlayFromUnlock", 0},
    {"CloseButton", 0},
};

} // namespace

std::span<const CharShopOp> charShopOps()
{
    return kOps;
}

// The name must match exactly, upper and lower case included: "back" does not find "Back".
const CharShopOp* findCharShopOp(std::string_view name)
{
    for (const CharShopOp& op : kOps)
        if (op.name == name) return &op;
    return nullptr;
}

std::string charShopOpNames()
{
    std::string names;
    for (const CharShopOp& op : kOps)
        names += (names.empty() ? "" : ", ") + std::string(op.name);
    return names;
}

} // namespace pm::driver
