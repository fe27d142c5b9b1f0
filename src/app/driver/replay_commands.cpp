// Parsing and running the replay commands.
#include "app/driver/replay_commands.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

#include "app/driver/describe.h"
#include "app/game_app.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"

namespace pm::driver {

namespace {

using nlohmann::json;

constexpr std::array<std::pair<std::string_view, Key>, 5> kKeys = {{{"escape", Key::Escape},
                                                                    {"p", Key::P},
                                                                    {"f11", Key::F11},
                                                                    {"space", Key::Space},
                                                                    {"return", Key::Return}}};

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
    size_t start = static_cast<size_t>(w[i].data() - line.data()) + w[i].size();
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    size_t end = line.size();
    while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r'))
        --end;
    return std::string(line.substr(start, end - start));
}

std::string shown(const json* v)
{
    return v ? v->dump() : "absent";
}

} // namespace

std::optional<Command> parseReplayLine(const std::vector<std::string_view>& w, std::string_view line,
                                       int lineNumber, std::optional<ParseError>& error)
{
    const std::string_view verb = w[0];
    const bool touch = verb == "down" || verb == "move" || verb == "up" || verb == "cancel";
    const bool key = verb == "keydown" || verb == "keyup";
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
        for (const auto& [name, k] : kKeys)
            known = known || name == w[1];
        if (!known) return fail("'" + std::string(w[1]) + "' is not escape, p, f11, space or return");
        c.body = std::string(w[1]);
    }
    else if (verb == "scroll")
    {
        if (args != 4) return fail("takes X Y DX DY");
        c.points.resize(4);
        for (size_t i = 0; i < 4; ++i)
            if (!number(w[i + 1], c.points[i]))
                return fail("'" + std::string(w[i + 1]) + "' is not a number");
    }
    else
    {
        // store JSON, expect-store JSON, expect KEY JSON|none
        const bool one = verb == "expect";
        if (args < (one ? 2u : 1u)) return fail(one ? "takes KEY VALUE" : "takes the store as a JSON object");
        if (one) c.body = std::string(w[1]);
        const std::string value = restAfter(w, one ? 1 : 0, line);
        if (!(one && value == "none"))
        {
            const json parsed = json::parse(value, nullptr, false);
            if (parsed.is_discarded() || (!one && !parsed.is_object()) ||
                (one && !parsed.is_number() && !parsed.is_string()))
                return fail(one ? "the value is not a JSON number or string, or none"
                                : "the store is not a JSON object");
        }
        c.points.clear();
        c.text += '\n' + value; // the verb, then the value
    }
    return c;
}

int runReplayCommand(GameApp& app, const Command& c, std::ostream& err)
{
    Engine& e = app.engine();
    const size_t nl = c.text.find('\n');
    const std::string verb = c.text.substr(0, nl);
    Input& input = e.input();
    const Vec2 at = c.points.size() >= 2 ? Vec2{c.points[0], c.points[1]} : Vec2{};
    if (verb == "down") input.feedTouchDown(c.count, at);
    if (verb == "move") input.feedTouchMove(c.count, at);
    if (verb == "up") input.feedTouchUp(c.count, at);
    if (verb == "cancel") input.feedTouchUp(c.count, at, true);
    if (verb == "scroll") input.feedScroll({c.points[2], c.points[3]}, at);
    if (verb == "keydown" || verb == "keyup")
        for (const auto& [name, k] : kKeys)
            if (name == c.body)
            {
                if (verb == "keydown")
                    input.feedKeyDown(k);
                else
                    input.feedKeyUp(k);
            }
    if (nl == std::string::npos) return 0;

    const std::string value = c.text.substr(nl + 1);
    const json store = describePrefs();
    if (verb == "store")
    {
        // The store the session began with, then the game started again on it.
        const json recorded = json::parse(value);
        for (const auto& [key, v] : recorded.items())
        {
            if (v.is_number_integer())
                Prefs::SetInt(key, v.get<int32_t>());
            else if (v.is_number())
                Prefs::SetFloat(key, v.get<float>());
            else if (v.is_string())
                Prefs::SetString(key, v.get<std::string>());
        }
        for (const auto& [key, v] : store.items())
            if (!recorded.contains(key))
                err << "line " << c.line << ": the store holds " << key
                    << ", which the recording's did not; replay into an empty data folder\n";
        std::string error;
        if (!app.restart(error))
        {
            err << "line " << c.line << ": the game could not start again: " << error << '\n';
            return 1;
        }
        return 0;
    }
    const long long frame = e.time().frameCount();
    auto diverged = [&](const std::string& key, const json* now, const json* recorded) {
        err << "line " << c.line << ", frame " << frame << ": " << key << " is " << shown(now)
            << ", the recording has " << shown(recorded) << '\n';
    };
    if (verb == "expect")
    {
        const json* now = store.contains(c.body) ? &store.at(c.body) : nullptr;
        const json recorded = value == "none" ? json() : json::parse(value);
        const json* want = value == "none" ? nullptr : &recorded;
        if ((now == nullptr) != (want == nullptr) || (now && *now != *want))
        {
            diverged(c.body, now, want);
            return kReplayDiverged;
        }
        return 0;
    }
    // expect-store: the whole store, every difference named.
    const json recorded = json::parse(value);
    int differences = 0;
    for (const auto& [key, v] : recorded.items())
        if (!store.contains(key) || store.at(key) != v)
        {
            diverged(key, store.contains(key) ? &store.at(key) : nullptr, &v);
            ++differences;
        }
    for (const auto& [key, v] : store.items())
        if (!recorded.contains(key))
        {
            diverged(key, &v, nullptr);
            ++differences;
        }
    return differences ? kReplayDiverged : 0;
}

int runClosingChecks(const Script& script, size_t from, GameApp& app, std::ostream& err)
{
    for (size_t i = from; i < script.commands.size(); ++i)
    {
        const Command& c = script.commands[i];
        if (c.op != Op::Replay || !(c.text.starts_with("expect\n") || c.text.starts_with("expect-store\n")))
            continue;
        if (const int status = runReplayCommand(app, c, err); status != 0) return status;
    }
    return 0;
}

} // namespace pm::driver
