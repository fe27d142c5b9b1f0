// The screens a new player meets before the egg takes taps, in the order they can show,
// each with the button that moves it on. The bot presses through them as a player would;
// a new first-start screen is one more entry here.
#pragma once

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
    const char* button; // the button that moves it on (a later page, or away)
};

std::span<const FirstStartScreen> firstStartScreens();

// The button to press when a first-start screen shows (the first listed that shows), or
// nullptr; `name` is then that screen's name.
GameObject* firstStartButton(Engine& engine, const char*& name);

} // namespace pm::bot
