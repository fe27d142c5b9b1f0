// Running the replay commands (their parsing is in replay_parse.cpp).
#include "app/driver/replay_commands.h"

#include <nlohmann/json.hpp>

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

// A null pointer stands for a key that is not in the store, which keeps it apart from a key whose
// value prints as JSON.
std::string shown(const json* v)
{
    return v ? v->dump() : "absent";
}

} // namespace

int runReplayCommand(GameApp& app, const Command& c, std::ostream& err)
{
    Engine& e = app.engine();
    // The parser packs the verb and its value into one text with a newline between them:
    // "expect\n5" splits into the verb expect and the value 5. A touch, key or scroll has no
    // newline, and substr with npos then takes the whole text as the verb.
    const size_t nl = c.text.find('\n');
    const std::string verb = c.text.substr(0, nl);
    Input& input = e.input();
    const Vec2 at = c.points.size() >= 2 ? Vec2{c.points[0], c.points[1]} : Vec2{};
    if (verb == "down") input.feedTouchDown(c.count, at);
    if (verb == "move") input.feedTouchMove(c.count, at);
    if (verb == "up") input.feedTouchUp(c.count, at);
    if (verb == "cancel") input.feedTouchUp(c.count, at, true);
    if (verb == "scroll") input.feedScroll({c.points[2], c.points[3]}, at);
    // The parser accepted the name from this same table, so one entry matches.
    if (verb == "keydown" || verb == "keyup")
        for (const auto& [name, k] : kReplayKeys)
            if (name == c.body)
            {
                if (verb == "keydown")
                    input.feedKeyDown(k);
                else
                    input.feedKeyUp(k);
            }
    // Input verbs are finished once fed; no frame runs here, so the script's own frames commands
    // set the timing.
    if (nl == std::string::npos) return 0;

    const std::string value = c.text.substr(nl + 1);
    // A copy taken before store writes anything: the check for extra keys further down must see
    // the keys that were there beforehand.
    const json store = describePrefs();
    if (verb == "store")
    {
        // The store the session began with, then the game started again on it.
        const json recorded = json::parse(value);
        for (const auto& [key, v] : recorded.items())
        {
            // Integers are tested first because is_number is true for them too; in the other order
            // each whole number would be stored as a float.
            if (v.is_number_integer())
                Prefs::SetInt(key, v.get<int32_t>());
            else if (v.is_number())
                Prefs::SetFloat(key, v.get<float>());
            else if (v.is_string())
                Prefs::SetString(key, v.get<std::string>());
        }
        // Extra keys are only noted. They stay in the store and the run goes on.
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
        // Null on either side means that the key is absent, so "none" asks for a key that is not
        // in the store.
        const json* now = store.contains(c.body) ? &store.at(c.body) : nullptr;
        const json recorded = value == "none" ? json() : json::parse(value);
        const json* want = value == "none" ? nullptr : &recorded;
        // The first test catches a key present on one side only, the second compares values when
        // both exist. A number 5 does not match the string "5".
        if ((now == nullptr) != (want == nullptr) || (now && *now != *want))
        {
            diverged(c.body, now, want);
            return kReplayDiverged;
        }
        return 0;
    }
    // expect-store: the whole store, every difference named.
    const json recorded = json::parse(value);
    // Two passes, because neither side alone shows every difference. With {a:1, b:2} recorded and
    // {a:1, b:3, c:4} in the store, the first pass names b and the second names c; both finish
    // before the status is returned.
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
        // The newline in each prefix pins the whole verb. Recorded input and store commands are
        // passed over, since the game has already quit.
        if (c.op != Op::Replay || !(c.text.starts_with("expect\n") || c.text.starts_with("expect-store\n")))
            continue;
        if (const int status = runReplayCommand(app, c, err); status != 0) return status;
    }
    return 0;
}

} // namespace pm::driver
