// The driver's commands for the play services' fakes of a headless run: what the next
// rewarded video does, whether sign-in works, and what the game posted.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>

#include "app/driver/script.h"

namespace pm {
class Engine;
} // namespace pm

namespace pm::driver {

// Carries out `video` or `signin` on the installed fakes; a service that is not
// the fake (a desktop run) gets a line on `err` and is left as it is.
void steerFake(Engine& engine, const Command& c, std::ostream& err);
// The `posted` answer: scores, achievements, reminders and videos so far.
nlohmann::json describePosted(Engine& engine);

} // namespace pm::driver
