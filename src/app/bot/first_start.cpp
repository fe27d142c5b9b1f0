// The first-start screens and their buttons.
#include "app/bot/first_start.h"

#include <array>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace pm::bot {

namespace {

constexpr std::array kScreens = {
    FirstStartScreen{"welcome tutorial", "TutorialCanvas/WelcomeScreen",
                     "TutorialCanvas/WelcomeScreen/Card/Button"},
};

} // namespace

std::span<const FirstStartScreen> firstStartScreens()
{
    return kScreens;
}

GameObject* firstStartButton(Engine& engine, const char*& name)
{
    for (const FirstStartScreen& s : kScreens)
    {
        if (!engine.find(s.screen)) continue;
        if (GameObject* button = engine.find(s.button))
        {
            name = s.name;
            return button;
        }
    }
    return nullptr;
}

} // namespace pm::bot
