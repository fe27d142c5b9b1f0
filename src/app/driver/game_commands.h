// The driver's commands that reach into the game itself: calling an operation by name, and
// what the game played and reported (sounds, analytics events).
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>

#include "app/driver/script.h"

namespace pm {
class Engine;
class FakeAnalyticsSink;
} // namespace pm

namespace pm::driver {

// Runs `call`; a call that does nothing (its object is not in the scene) is a line on `err`.
void callOperation(const Command& c, std::ostream& err);
// The `sounds` answer: every sound the headless audio log holds, oldest first (null with a
// real sound device).
nlohmann::json describeSounds(Engine& engine);
// The `analytics` answer: every event the recording sink holds, in order.
nlohmann::json describeAnalytics(const FakeAnalyticsSink& sink);

} // namespace pm::driver
