// Reading and checking bindings.json.
#include "content/data/bindings_loader.h"

#include "content/data/json_reader.h"

using DataJson::failAt;
using DataJson::jsonPath;

namespace {

struct RawBinding
{
    std::string control, call;
    nlohmann::json arguments;
};

} // namespace

// Turns the file into bindings in file order, stopping at the first bad entry. Operation names are
// only read here; checkBindings looks them up, as that needs the operation table.
std::vector<ControlBinding> loadBindings(std::string_view text, std::string_view fileName)
{
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);
    DataJson::FieldReader top(document, {"bindings"}, DataJson::ObjectKind::FileTop);
    std::vector<ControlBinding> out;
    const auto it = document.find("bindings");
    if (it == document.end()) failAt(jsonPath("bindings"), "is required");
    // Indexing by number below needs an array: on an object the library would throw its own error,
    // which does not name the key.
    if (!it->is_array()) failAt(jsonPath("bindings"), "must be an array");
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        DataJson::PathSegment bindings("bindings");
        DataJson::PathSegment index(i);
        const nlohmann::json& entry = (*it)[i];
        DataJson::FieldReader fields(entry, {"control", "call", "arguments"});
        ControlBinding b;
        // The empty test comes first, since front() and back() need at least one character.
        fields.read("control", b.control, [](const std::string& path) {
            return path.empty() || path.front() == '/' || path.back() == '/'
                       ? std::string("must be the path of a control, such as Canvas/ModeSelect/PlayButton")
                       : std::string();
        });
        fields.read("call", b.operation);
        // A missing key leaves the list empty, meaning a call without arguments. An explicit null
        // is present but not an array, so it is refused.
        if (const auto args = entry.find("arguments"); args != entry.end())
        {
            if (!args->is_array()) failAt(jsonPath("bindings", i, "arguments"), "must be an array");
            for (std::size_t k = 0; k < args->size(); ++k)
            {
                const nlohmann::json& v = (*args)[k];
                // The range is tested in 64 bits because get<int> would narrow without complaint.
                // 3000000000 matches neither branch and ends in failAt, and so does 2.0, which
                // JSON holds as a floating-point number.
                if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
                    b.arguments.emplace_back(v.get<int>());
                else if (v.is_string())
                    b.arguments.emplace_back(v.get<std::string>());
                else
                    failAt(jsonPath("bindings", i, "arguments", k), "must be a whole number or a text");
            }
        }
        out.push_back(std::move(b));
    }
    return out;
}

void checkBindings(const std::vector<ControlBinding>& bindings, std::string_view fileName,
                   const pm::OperationTable& operations)
{
    DataJson::ReadScope scope(fileName);
    for (std::size_t i = 0; i < bindings.size(); ++i)
    {
        const ControlBinding& b = bindings[i];
        const pm::Operation* op = operations.find(b.operation);
        // failAt throws and does not come back; the use of *op below relies on that.
        if (!op) failAt(jsonPath("bindings", i, "call"), "there is no operation \"" + b.operation + "\"");
        if (std::string problem = pm::OperationTable::argumentProblem(*op, b.arguments); !problem.empty())
            failAt(jsonPath("bindings", i, "arguments"), problem);
    }
}
