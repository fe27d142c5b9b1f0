// Operations that controls and scripts call by name: "GameScene.Die", "GameScene.Score" with
// a whole number. Each subsystem adds its own to a table; a designer's binding or a driver
// line names one, and its arguments are checked against the operation's parameters before
// anything runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pm {

using OperationValue = std::variant<int, std::string>;

enum class ParamKind
{
    Int,
    Text
};

struct Operation
{
    std::string object; // "GameScene"
    std::string name;   // "Die"
    std::vector<ParamKind> params;
    bool paramsOptional = false; // also callable with no argument at all
    // Runs it on the object in the scene; false when that object is not there.
    std::function<bool(const std::vector<OperationValue>&)> run;

    std::string qualifiedName() const { return object + "." + name; }
    // "GameScene.Score(int)", "GameScene.ChangeMode([int])".
    std::string signature() const;
};

class OperationTable
{
public:
    void add(Operation op);
    // By "Object.Operation"; nullptr when there is none.
    const Operation* find(std::string_view qualifiedName) const;
    const std::vector<Operation>& all() const { return m_ops; }

    // Why `args` do not suit `op` (empty when they do).
    static std::string argumentProblem(const Operation& op, const std::vector<OperationValue>& args);
    // Runs the operation; the reason when nothing ran (unknown, wrong arguments, object absent).
    std::string call(std::string_view qualifiedName, const std::vector<OperationValue>& args) const;

private:
    std::vector<Operation> m_ops;
};

} // namespace pm
