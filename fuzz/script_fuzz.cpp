// Fuzz target for the driver's script parser: any text either parses or is refused with a
// line number inside the text and a message; a crash, a hang or an exception is a finding.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/driver/script.h"
#include "platform/scene/operations.h"

namespace {

// A few operations of each form, so calls are checked against names and parameters.
const pm::OperationTable& operations()
{
    static const pm::OperationTable table = [] {
        pm::OperationTable t;
        t.add({"GameScene", "Die", {}, false, nullptr});
        t.add({"GameScene", "Score", {pm::ParamKind::Int}, false, nullptr});
        t.add({"GameScene", "ShowMessage", {pm::ParamKind::Text, pm::ParamKind::Int}, false, nullptr});
        t.add({"GameScene", "ChangeMode", {pm::ParamKind::Int}, true, nullptr});
        return t;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pm::driver::ParseResult r = pm::driver::parseScript(text, &operations());
    if (r.error)
    {
        int lines = 1;
        for (char c : text)
            lines += c == '\n';
        if (r.error->line < 1 || r.error->line > lines || r.error->message.empty()) std::abort();
    }
    for (const auto& c : r.script.commands)
        if (c.line < 1) std::abort();
    return 0;
}
