// The built-in sound effects as a start-up check: each must be in the resources folder and
// decode, or the game does not start.
#pragma once

#include <string>

namespace pm {
class Resources;
}

// Loads every clip of AudioEnum into `resources` (the audio manager then finds them cached);
// the first that is missing or broken, as a message naming its file, or "" when all are fine.
std::string loadGameSounds(pm::Resources& resources);
