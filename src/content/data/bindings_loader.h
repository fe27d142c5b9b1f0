// bindings.json: which operation a control's click calls, by the control's path in the game
// scene ("Canvas/ModeSelect/PlayButton") and the operation's name ("GameScene.CloseModeSelect"),
// with its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/operations.h"

struct ControlBinding
{
    std::string control;   // the path of an object with a button
    std::string operation; // "Object.Operation"
    std::vector<pm::OperationValue> arguments;
};

// Every binding names an operation of `operations` with arguments that suit it.
std::vector<ControlBinding> loadBindings(std::string_view text, std::string_view fileName,
                                         const pm::OperationTable& operations);
