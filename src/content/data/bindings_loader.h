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

// The bindings as the file gives them: a control path, an "Object.Operation" name and its
// arguments (whole numbers and texts).
std::vector<ControlBinding> loadBindings(std::string_view text, std::string_view fileName);
// Every binding names an operation of `operations` with arguments that suit it; else the
// DataError names the file, the binding's key and what is wrong.
void checkBindings(const std::vector<ControlBinding>& bindings, std::string_view fileName,
                   const pm::OperationTable& operations);
