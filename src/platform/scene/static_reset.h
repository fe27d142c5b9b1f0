// Process-wide state that a fresh start must forget (the singletons' quit flags and
// instances). The desktop game starts once per process; the headless driver's restart
// and the tests start the game many times in one process and reset it in between.
#pragma once

namespace pm {

// Registers `reset` to run at every resetStatics(); called once per holder of such state.
void registerStaticReset(void (*reset)());
// Runs every registered reset, as if the process had started anew.
void resetStatics();

} // namespace pm
