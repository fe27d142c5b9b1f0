// The driver's commands for replaying a recorded session: raw touches, keys and wheel
// turns as the window fed them, the store the session started from, and the checks of
// the store a replay must meet. A check that fails stops the run and says where.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/driver/script.h"
#include "platform/input/input.h"

class GameApp;

namespace pm::driver {

// The keys a recording names, by their names in the script.
inline constexpr std::array<std::pair<std::string_view, Key>, 5> kReplayKeys = {{{"escape", Key::Escape},
                                                                                 {"p", Key::P},
                                                                                 {"f11", Key::F11},
                                                                                 {"space", Key::Space},
                                                                                 {"return", Key::Return}}};

// The process's exit status when a replay no longer matches its recording.
inline constexpr int kReplayDiverged = 3;

// `w` is a line's words, `line` the line without its comment. nullopt without `error` when
// the verb is not one of these commands.
std::optional<Command> parseReplayLine(const std::vector<std::string_view>& w, std::string_view line,
                                       int lineNumber, std::optional<ParseError>& error);

// Runs one: 0, kReplayDiverged (what differed written to `err`), or 1 when the game
// could not start again after `store`.
int runReplayCommand(GameApp& app, const Command& c, std::ostream& err);

// The game quit itself before command `from`: the store checks among the rest run on the
// store as it is (a recorded session that ended with the back key); the first that fails
// gives its status.
int runClosingChecks(const Script& script, size_t from, GameApp& app, std::ostream& err);

} // namespace pm::driver
