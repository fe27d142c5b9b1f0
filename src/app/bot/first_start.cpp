// The first-start screens and their controls.
#include "app/bot/first_start.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace pm::bot {

namespace {

// Picks the control a new player would press next, by looking up scene paths from a fixed table.
// The order of screens and of controls decides which one wins, and null entries pad the arrays and
// are skipped.
constexpr std::array kScreens = {
    // The privacy consent: tick the box, then OK.
    FirstStartScreen{"privacy consent",
                     "ConsentCanvas/ConsentScreen",
                     {"ConsentCanvas/ConsentScreen/Card/AcceptToggle",
                      "ConsentCanvas/ConsentScreen/Card/OkButton", nullptr}},
    FirstStartScreen{"welcome tutorial",
                     "TutorialCanvas/WelcomeScreen",
                     {"TutorialCanvas/WelcomeScreen/Card/Button", nullptr, nullptr}},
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
        for (const char* path : s.controls)
        {
            GameObject* control = path ? engine.find(path) : nullptr;
            if (!control) continue;
            if (const Toggle* toggle = control->getComponent<Toggle>())
            {
                // Passing over a ticked box leads on to the next control: with AcceptToggle on,
                // OkButton is returned once it is interactable.
                if (toggle->isOn()) continue; // ticked already
            }
            else if (const Selectable* button = control->getComponent<Selectable>();
                     button && !button->isInteractable())
                continue;
            name = s.name;
            return control;
        }
    }
    // Reached also when a screen shows but none of its controls responds yet; name is then left as
    // it was.
    return nullptr;
}

} // namespace pm::bot
