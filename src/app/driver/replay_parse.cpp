// Parsing the replay commands; kept apart from running them so that the script parser
// builds on its own (the script fuzzer links only the parser).
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <string>

#include "app/driver/replay_commands.h"

namespace pm::driver {

namespace {

using nlohmann::json;

// The whole word must be a number: for "12px" from_chars stops at the p and the word is refused.
// It reads inf and nan as numbers, so the finite test is needed as well. `out` is written on
// success only.
bool number(std::string_view s, float& out)
{
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e6)
        return false;
    out = static_cast<float>(v);
    return true;
}

// The rest of the line after word `i`, spaces at either end dropped.
std::string restAfter(const std::vector<std::string_view>& w, size_t i, std::string_view line)
{
    // The word must be a view into `line`, as the pointer difference is its column. For "expect
    // coins 5" and word 1 that is 7 + 5 = 12; skipping the space gives 13, and the result is "5".
    size_t start = static_cast<size_t>(w[i].data() - line.data()) + w[i].size();
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    size_t end = line.size();
    while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r'))
        --end;
    return std::string(line.substr(start, end - start));
}

} // namespace

std::optional<Command> parseReplayLine(const std::vector<std::string_view>& w, std::string_view line,
                                       int lineNumber, std::optional<ParseError>& error)
{
    // The caller has already returned on a line without words, so w[0] exists.
    const std::string_view verb = w[0];
    const bool touch = verb == "down" || verb == "move" || verb == "up" || verb == "cancel";
    const bool key = verb == "keydown" || verb == "keyup";
    // No error is set here, which lets parseLine report the verb as unknown.
    if (!touch && !key && verb != "scroll" && verb != "store" && verb != "expect" && verb != "expect-store")
        return std::nullopt;
    auto fail = [&](std::string message) -> std::optional<Command> {
        error = ParseError{lineNumber, std::string(verb) + ": " + std::move(message)};
        return std::nullopt;
    };
    Command c;
    c.op = Op::Replay;
    c.line = lineNumber;
    c.text = std::string(verb);
    const size_t args = w.size() - 1;
    if (touch)
    {
        if (args != 3) return fail("takes FINGER X Y");
        float x = 0, y = 0;
        // The finger number goes into count, the field that runReplayCommand hands to the input as
        // the finger. Like the other numbers it must fill its whole word.
        const auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), c.count);
        if (r.ec != std::errc() || r.ptr != w[1].data() + w[1].size())
            return fail("'" + std::string(w[1]) + "' is not a finger number");
        if (!number(w[2], x) || !number(w[3], y)) return fail("X and Y are numbers of pixels");
        c.points = {x, y};
    }
    else if (key)
    {
        if (args != 1) return fail("takes a key: escape, p, f11, space or return");
        bool known = false;
        // The table decides which keys are accepted, but the two messages spell the names out and
        // have to be changed along with it.
        for (const auto& [name, k] : kReplayKeys)
            known = known || name == w[1];
        if (!known) return fail("'" + std::string(w[1]) + "' is not escape, p, f11, space or return");
        c.body = std::string(w[1]);
    }
    else if (verb == "scroll")
    {
        if (args != 4) return fail("takes X Y DX DY");
        // The order matters to runReplayCommand: the first two are the pointer's position, the
        // last two the turn of the wheel.
        c.points.resize(4);
        for (size_t i = 0; i < 4; ++i)
            if (!number(w[i + 1], c.points[i]))
                return fail("'" + std::string(w[i + 1]) + "' is not a number");
    }
    else
    {
        // store JSON, expect-store JSON, expect KEY JSON|none
        const bool one = verb == "expect";
        // More words than the minimum are fine, since JSON may hold spaces. The value is therefore
        // cut from the line and not taken from the words.
        if (args < (one ? 2u : 1u)) return fail(one ? "takes KEY VALUE" : "takes the store as a JSON object");
        if (one) c.body = std::string(w[1]);
        const std::string value = restAfter(w, one ? 1 : 0, line);
        // "none" is not JSON and is let through for expect alone, where it means that the key must
        // be absent.
        if (!(one && value == "none"))
        {
            // With exceptions turned off, bad JSON comes back as a discarded value and becomes an
            // error with a line number. runReplayCommand parses the same text again without such a
            // guard, so it relies on this check.
            const json parsed = json::parse(value, nullptr, false);
            if (parsed.is_discarded() || (!one && !parsed.is_object()) ||
                (one && !parsed.is_number() && !parsed.is_string()))
                return fail(one ? "the value is not a JSON number or string, or none"
                                : "the store is not a JSON object");
        }
        c.points.clear();
        // A line holds no newline of its own when it comes from parseScript, so the first one in
        // the text is this separator.
        c.text += '\n' + value; // the verb, then the value
    }
    return c;
}

} // namespace pm::driver
