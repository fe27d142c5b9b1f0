// The screens a new player meets before the egg takes taps, in the order they can show,
// each with the controls that move it on. The bot presses through them as a player would;
// a new first-start screen is one more entry here.
#pragma once

#include <array>
#include <span>

namespace pm {
class Engine;
class GameObject;
} // namespace pm

namespace pm::bot {

struct FirstStartScreen
{
    const char* name;   // for reports
    const char* screen; // the screen's path while it shows
    // Its controls in the order a player uses them: a toggle is pressed while it is off, a
    // button once it responds (a later page, or away).
    std::array<const char*, 3> controls;
};

std::span<const FirstStartScreen> firstStartScreens();

// The control to press now when a first-start screen shows (the first listed that shows),
// or nullptr; `name` is then that screen's name.
GameObject* firstStartButton(Engine& engine, const char*& name);

} // namespace pm::bot
