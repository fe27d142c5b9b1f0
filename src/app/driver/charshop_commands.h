// The driver's `charshop state`: what the character shop holds beyond the stored preferences
// (the purse, the gift box's spins, the popup's offer). Its operations run through `call`.
#pragma once

#include <nlohmann/json.hpp>

namespace pm {
class Engine;
} // namespace pm

namespace pm::driver {

// The `charshop state` answer.
nlohmann::json describeCharShop(Engine& engine);

} // namespace pm::driver
