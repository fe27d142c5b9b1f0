// The driver's commands for the character shop: `charshop NAME [N...]` runs one of its
// operations (the scene controller's, the shop scene's or the unlock popup's), `charshop
// state` answers what it holds, and `sounds` answers the clips played since the last `sounds`.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/driver/charshop_ops.h"
#include "app/driver/script.h"

namespace pm {
class Engine;
} // namespace pm

namespace pm::driver {

// Runs the command's operation; a missing scene or an operation without a runner is a line on `err`.
void runCharShopOp(Engine& engine, const Command& c, std::ostream& err);
// The `charshop state` answer.
nlohmann::json describeCharShop(Engine& engine);
// The clips played, as one-shots or on a voice, since the last call (oldest first).
nlohmann::json takeSounds(Engine& engine);

} // namespace pm::driver
