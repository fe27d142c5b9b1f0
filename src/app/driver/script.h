// The headless driver's script language: one command per line, `#` starts a comment.
// Parsing is separate from running so that a bad script fails before the game starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pm {
class OperationTable;
}

namespace pm::driver {

enum class Op
{
    Frames,     // frames N
    Wait,       // wait SECONDS
    Tap,        // tap X Y
    Touches,    // touches X1 Y1 X2 Y2 ...
    TapObject,  // tap-object PATH
    Press,      // press PATH
    Key,        // key escape|p
    Pause,      // pause on|off
    Focus,      // focus on|off
    Get,        // get PATH
    Prefs,      // prefs
    Dump,       // dump
    Screenshot, // screenshot FILE
    Restart,    // restart
    Quit,       // quit
    Network,    // network on|off|carrier
    Answer,     // answer URL STATUS [after SECONDS] [body TEXT] | answer URL hang | answer URL none
    Services,   // services
    Install,    // install APP-ID
    Uninstall,  // uninstall APP-ID
    Drag,       // drag X1 Y1 X2 Y2
    Wheel,      // wheel X Y NOTCHES
    Video,      // video finished|skipped|failed|unready
    Signin,     // signin ok|fail
    Posted,     // posted
    TextAudit,  // text-audit
    Call,       // call OBJECT.OPERATION [ARG ...]
    Sounds,     // sounds
    Analytics,  // analytics
    Permission, // permission allow|deny|never|grant|revoke
    Replay, // down, move, up, cancel, keydown, keyup, scroll, store, expect, expect-store (replay_commands.h)
    CharShop, // charshop state
};

// What an `answer` line makes the URL do.
enum class AnswerKind
{
    Status, // answers its status and body, after `seconds`
    Hang,   // never answers: requests end at their time-out
    None,   // nothing answers there (the connection fails), as for a URL never given
};

struct Command
{
    Op op;
    int line = 0;
    int count = 0;             // frames
    double seconds = 0;        // wait
    std::vector<float> points; // tap, touches: x, y pairs in screen pixels
    std::string text;          // paths, file names, key names; network: on, off or carrier; answer: the URL;
                               // install, uninstall: the application id
    bool flag = false;         // pause / focus on
    AnswerKind answer = AnswerKind::Status;                // answer: what the URL does; count is its status,
    std::string body;                                      // seconds its delay, body its body
    std::vector<std::variant<int, std::string>> arguments; // call: the operation's arguments
};

struct ParseError
{
    int line;
    std::string message;
};

struct Script
{
    std::vector<Command> commands;
};

// Parses a whole script; on the first bad line returns its number and what is wrong.
struct ParseResult
{
    Script script;
    std::optional<ParseError> error;
};
// With `operations`, a `call` must name one of them with arguments that suit it; without, a
// call is only checked for its form (and an unknown name is reported when it runs).
ParseResult parseScript(std::string_view text, const OperationTable* operations = nullptr);

// One line; an empty or comment line gives no command.
std::optional<Command> parseLine(std::string_view line, int lineNumber, std::optional<ParseError>& error,
                                 const OperationTable* operations = nullptr);

} // namespace pm::driver
