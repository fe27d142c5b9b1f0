/*
 * Keeps a list of named operations and runs them with checked arguments. A call splits the
 * qualified name, finds the entry by linear search, compares the arguments with its parameter
 * kinds and only then invokes its function. Failures come back as text for the caller, and an
 * empty string means that the operation ran.
 */
#include "platform/scene/operations.h"

namespace pm {

namespace {

const char* kindName(ParamKind k)
{
    return k == ParamKind::Int ? "int" : "text";
}

bool fits(ParamKind k, const OperationValue& v)
{
    return k == ParamKind::Int ? std::holds_alternative<int>(v) : std::holds_alternative<std::string>(v);
}

} // namespace

// Optional parameters are bracketed as a group: an Int and a Text give "A.B([int, text])".
std::string Operation::signature() const
{
    std::string s = qualifiedName() + "(" + (paramsOptional ? "[" : "");
    for (size_t i = 0; i < params.size(); ++i)
        s += (i ? ", " : "") + std::string(kindName(params[i]));
    return s + (paramsOptional ? "]" : "") + ")";
}

void OperationTable::add(Operation op)
{
    for (Operation& existing : m_ops)
        if (existing.object == op.object && existing.name == op.name)
        {
            // The same object and name replaces the earlier entry in place, so find() never has
            // two candidates.
            existing = std::move(op);
            return;
        }
    m_ops.push_back(std::move(op));
}

const Operation* OperationTable::find(std::string_view qualifiedName) const
{
    // The first dot splits the name: "A.B.C" means object "A" and operation "B.C".
    const size_t dot = qualifiedName.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view object = qualifiedName.substr(0, dot), name = qualifiedName.substr(dot + 1);
    for (const Operation& op : m_ops)
        if (op.object == object && op.name == name) return &op;
    return nullptr;
}

std::string OperationTable::argumentProblem(const Operation& op, const std::vector<OperationValue>& args)
{
    if (args.empty() && op.paramsOptional) return {};
    // The count is compared first, so the loop never reads past op.params.
    bool ok = args.size() == op.params.size();
    for (size_t i = 0; ok && i < args.size(); ++i)
        ok = fits(op.params[i], args[i]);
    if (ok) return {};
    std::string given;
    for (size_t i = 0; i < args.size(); ++i)
        given += (i ? ", " : "") + std::string(std::holds_alternative<int>(args[i]) ? "int" : "text");
    return op.signature() + " does not take (" + given + ")";
}

std::string OperationTable::call(std::string_view qualifiedName,
                                 const std::vector<OperationValue>& args) const
{
    const Operation* op = find(qualifiedName);
    if (!op) return "there is no operation " + std::string(qualifiedName);
    if (std::string problem = argumentProblem(*op, args); !problem.empty()) return problem;
    // An empty function is reported like an absent object; calling it would throw.
    if (!op->run || !op->run(args))
        return op->object + " is not in the scene; " + op->qualifiedName() + " did nothing";
    return {};
}

} // namespace pm
