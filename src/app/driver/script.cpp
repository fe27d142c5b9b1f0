// Parsing the driver's script language with line-numbered errors.
#include "app/driver/script.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/driver/replay_commands.h"
#include "platform/scene/operations.h"
#include "platform/services/android_bridge.h"
#include "platform/services/http_client.h"

namespace pm::driver {

namespace {

// The results are views into `line`, not copies. parseLine and restAfter subtract pointers to find
// a word's column, so the words must come from the very line they are compared with. '\r' counts
// as a blank, which lets files with Windows line ends parse the same.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Blanks at the end of the line lead here with an empty word, which is dropped.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be used up, so "12x" fails, and so does a number too large for an int.
// from_chars takes a leading minus but no plus.
bool toInt(std::string_view s, int& out)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// from_chars also reads inf and nan; the finite test refuses them, which the range checks of the
// callers could not do for nan.
bool toNumber(std::string_view s, double& out)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

struct Verb
{
    std::string_view name;
    Op op;
};

// A new verb needs an entry here, a case in parseLine for its arguments and a case in Runner::run.
// The replay verbs are absent because parseReplayLine recognises them itself.
constexpr Verb kVerbs[] = {
    {"frames", Op::Frames},
    {"wait", Op::Wait},
    {"tap", Op::Tap},
    {"touches", Op::Touches},
    {"tap-object", Op::TapObject},
    {"press", Op::Press},
    {"key", Op::Key},
    {"pause", Op::Pause},
    {"focus", Op::Focus},
    {"get", Op::Get},
    {"prefs", Op::Prefs},
    {"dump", Op::Dump},
    {"restart", Op::Restart},
    {"quit", Op::Quit},
    {"screenshot", Op::Screenshot},
    {"network", Op::Network},
    {"answer", Op::Answer},
    {"services", Op::Services},
    {"install", Op::Install},
    {"uninstall", Op::Uninstall},
    {"drag", Op::Drag},
    {"wheel", Op::Wheel},
    {"video", Op::Video},
    {"signin", Op::Signin},
    {"posted", Op::Posted},
    {"text-audit", Op::TextAudit},
    {"call", Op::Call},
    {"sounds", Op::Sounds},
    {"analytics", Op::Analytics},
    {"permission", Op::Permission},
    {"charshop", Op::CharShop},
};

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, nothing past U+10FFFF,
// no surrogates. Where it is not, the byte's column (from 1); 0 when the text is fine.
size_t badUtf8At(std::string_view s)
{
    for (size_t i = 0; i < s.size();)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        // The first byte gives the length and the top bits of the code point. 0xc0 and 0xc1 are
        // left out because they could begin only overlong forms, and 0xf5 upwards because those
        // would lie past U+10FFFF.
        if (b < 0x80)
            n = 1, cp = b;
        else if (b >= 0xc2 && b <= 0xdf)
            n = 2, cp = b & 0x1fu;
        else if (b >= 0xe0 && b <= 0xef)
            n = 3, cp = b & 0x0fu;
        else if (b >= 0xf0 && b <= 0xf4)
            n = 4, cp = b & 0x07u;
        else
            return i + 1;
        // The line ends in the middle of a character; checked here so that the loop below cannot
        // read past the end.
        if (i + n > s.size()) return i + 1;
        for (size_t k = 1; k < n; ++k)
        {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xc0) != 0x80) return i + 1;
            // Each further byte adds six bits: for c3 a9 the start value 3 becomes (3 << 6) | 0x29
            // = 0xe9.
            cp = (cp << 6) | (c & 0x3fu);
        }
        // Some bad forms show only in the finished value: e0 80 80 gives 0, which is overlong, and
        // ed a0 80 gives 0xd800, a surrogate. Two bytes need no such test, as the lowest possible
        // first byte, 0xc2, already gives 0x80.
        if ((n == 3 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) ||
            (n == 4 && (cp < 0x10000 || cp > 0x10ffff)))
            return i + 1;
        i += n;
    }
    return 0;
}

// A few hours of simulated play at most per command, so a typo cannot hang a run.
constexpr int kMaxFrames = 60 * 60 * 60 * 24;

} // namespace

// There are three outcomes: a command, nullopt with `error` set for a bad line, and nullopt
// without it for a blank line or a comment. Callers have to look at `error` to tell the last two
// apart. With a null operations table, the name and signature of a call are not checked.
std::optional<Command> parseLine(std::string_view line, int lineNumber, std::optional<ParseError>& error,
                                 const OperationTable* operations)
{
    // Checked before the comment is cut off, so comments have to be UTF-8 as well.
    if (const size_t column = badUtf8At(line))
    {
        error = ParseError{lineNumber, "the line is not UTF-8 text (byte " + std::to_string(column) + ")"};
        return std::nullopt;
    }
    // The first '#' ends the line wherever it stands, even inside a quoted text, a path or JSON.
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = words(line);
    if (w.empty()) return std::nullopt;

    // Returns nullopt so that a case can end with `return fail(...)`. The helpers below that
    // return bool call it just to set the error, and their callers then return nullopt themselves.
    auto fail = [&](std::string message) -> std::optional<Command> {
        error = ParseError{lineNumber, std::move(message)};
        return std::nullopt;
    };
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs)
        if (v.name == w[0]) verb = &v;
    // Either a command or an error settles the line. When both are missing, the verb is not a
    // replay verb either and is reported as unknown.
    if (!verb)
        if (std::optional<Command> replay = parseReplayLine(w, line, lineNumber, error); replay || error)
            return replay;
    if (!verb) return fail("unknown command '" + std::string(w[0]) + "'");

    Command c;
    c.op = verb->op;
    c.line = lineNumber;
    const std::string name(w[0]);
    const size_t args = w.size() - 1;
    // False means that the error is already set, so the caller must return without setting
    // another.
    auto expectArgs = [&](size_t n, const char* usage) {
        if (args == n) return true;
        fail(name + " takes " + usage + ", got " + std::to_string(args) + " argument" +
             (args == 1 ? "" : "s"));
        return false;
    };
    // Appends to c.points, so the order of the calls is the order in which the runner reads the
    // coordinates. The bounds keep the value well within what a float can hold.
    auto point = [&](std::string_view s, const char* what) {
        double v = 0;
        if (!toNumber(s, v) || v < -1e6 || v > 1e6)
        {
            fail(name + ": " + what + " '" + std::string(s) + "' is not a number of pixels");
            return false;
        }
        c.points.push_back(static_cast<float>(v));
        return true;
    };
    auto onOff = [&]() {
        if (!expectArgs(1, "on or off")) return false;
        if (w[1] != "on" && w[1] != "off")
        {
            fail(name + " takes on or off, got '" + std::string(w[1]) + "'");
            return false;
        }
        c.flag = w[1] == "on";
        return true;
    };

    switch (c.op)
    {
    case Op::Frames:
        if (!expectArgs(1, "a frame count")) return std::nullopt;
        // The bound is 5184000 frames, which is 24 hours at 60 frames a second.
        if (!toInt(w[1], c.count) || c.count < 0 || c.count > kMaxFrames)
            return fail("frames: '" + std::string(w[1]) + "' is not a frame count from 0 to " +
                        std::to_string(kMaxFrames));
        break;
    case Op::Wait:
        if (!expectArgs(1, "a number of seconds")) return std::nullopt;
        // The same bound in seconds, 86400. It also keeps the runner's conversion to frames within
        // an int.
        if (!toNumber(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxFrames / 60.0)
            return fail("wait: '" + std::string(w[1]) + "' is not a number of seconds from 0 to " +
                        std::to_string(kMaxFrames / 60));
        break;
    case Op::Tap:
        if (!expectArgs(2, "X Y")) return std::nullopt;
        if (!point(w[1], "X") || !point(w[2], "Y")) return std::nullopt;
        break;
    case Op::Touches:
        // An odd count would leave an X without its Y. Words are counted from 1 after the verb, so
        // odd positions are X: "touches 10 20 30 40" gives the touches (10, 20) and (30, 40).
        if (args == 0 || args % 2 != 0)
            return fail("touches takes pairs X1 Y1 X2 Y2 ..., got " + std::to_string(args) + " numbers");
        if (args / 2 > 16) return fail("touches: at most 16 touches at once");
        for (size_t i = 1; i < w.size(); ++i)
            if (!point(w[i], i % 2 ? "X" : "Y")) return std::nullopt;
        break;
    case Op::TapObject:
    case Op::Press:
    case Op::Get: {
        // A path is the rest of the line, so names with spaces ("Main Camera") can be given.
        if (args == 0)
        {
            // With no arguments this call cannot succeed; it is made for its usage message.
            expectArgs(1, "an object path");
            return std::nullopt;
        }
        // Cut from the first argument to the end of the last, so inner spaces stay as written and
        // trailing ones go. In "get Main Camera" the path runs from column 4 to 15.
        const size_t start = static_cast<size_t>(w[1].data() - line.data());
        const size_t end = static_cast<size_t>(w.back().data() - line.data()) + w.back().size();
        c.text = std::string(line.substr(start, end - start));
        break;
    }
    case Op::Key:
        if (!expectArgs(1, "escape or p")) return std::nullopt;
        // This list is shorter than that of keydown, and the runner relies on it: whatever is not
        // escape is taken as p.
        if (w[1] != "escape" && w[1] != "p")
            return fail("key takes escape or p, got '" + std::string(w[1]) + "'");
        c.text = std::string(w[1]);
        break;
    case Op::Screenshot:
        // One word: the words of a line cannot hold an empty name, so none gets past this.
        if (!expectArgs(1, "a file name")) return std::nullopt;
        c.text = std::string(w[1]);
        break;
    case Op::Pause:
    case Op::Focus:
        if (!onOff()) return std::nullopt;
        break;
    case Op::Video:
        if (!expectArgs(1, "finished, skipped, failed or unready")) return std::nullopt;
        if (w[1] != "finished" && w[1] != "skipped" && w[1] != "failed" && w[1] != "unready")
            return fail("video takes finished, skipped, failed or unready, got '" + std::string(w[1]) + "'");
        c.text = std::string(w[1]);
        break;
    case Op::Permission:
        if (!expectArgs(1, "allow, deny, never, grant or revoke")) return std::nullopt;
        if (w[1] != "allow" && w[1] != "deny" && w[1] != "never" && w[1] != "grant" && w[1] != "revoke")
            return fail("permission takes allow, deny, never, grant or revoke, got '" + std::string(w[1]) +
                        "'");
        c.text = std::string(w[1]);
        break;
    case Op::Signin:
        if (!expectArgs(1, "ok or fail")) return std::nullopt;
        if (w[1] != "ok" && w[1] != "fail")
            return fail("signin takes ok or fail, got '" + std::string(w[1]) + "'");
        c.flag = w[1] == "ok";
        break;
    case Op::Network:
        if (!expectArgs(1, "on, off or carrier")) return std::nullopt;
        if (w[1] != "on" && w[1] != "off" && w[1] != "carrier")
            return fail("network takes on, off or carrier, got '" + std::string(w[1]) + "'");
        c.text = std::string(w[1]);
        break;
    case Op::Answer: {
        constexpr const char* usage = "URL STATUS [after SECONDS] [body TEXT], URL hang or URL none";
        if (args < 2)
        {
            // Used for its message alone, as there are fewer than two arguments here.
            expectArgs(2, usage);
            return std::nullopt;
        }
        c.text = std::string(w[1]);
        if (!isHttpUrl(c.text)) return fail("answer: '" + c.text + "' is not an http or https URL");
        // These two forms end after the word, so a delay or a body behind them is an error.
        if (w[2] == "hang" || w[2] == "none")
        {
            if (!expectArgs(2, usage)) return std::nullopt;
            c.answer = w[2] == "hang" ? AnswerKind::Hang : AnswerKind::None;
            break;
        }
        if (!toInt(w[2], c.count) || c.count < 100 || c.count > 599)
            return fail("answer: '" + std::string(w[2]) +
                        "' is not an HTTP status from 100 to 599, hang or none");
        // `i` walks over the optional parts, which must come in the order after, then body. In
        // "answer URL 200 after 2 body ok" it goes from 3 to 5 and finds body there. The word body
        // with nothing behind it gives an empty body.
        size_t i = 3;
        if (i < w.size() && w[i] == "after")
        {
            if (i + 1 >= w.size() || !toNumber(w[i + 1], c.seconds) || c.seconds < 0 ||
                c.seconds > kMaxFrames / 60.0)
                return fail("answer: after takes a number of seconds from 0 to " +
                            std::to_string(kMaxFrames / 60));
            i += 2;
        }
        if (i < w.size())
        {
            if (w[i] != "body")
                return fail("answer: expected after SECONDS or body TEXT, got '" + std::string(w[i]) + "'");
            // The body is the rest of the line as written, its spaces kept (a '#' starts a comment).
            size_t start = static_cast<size_t>(w[i].data() - line.data()) + w[i].size();
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
                ++start;
            size_t end = line.size();
            while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r'))
                --end;
            c.body = std::string(line.substr(start, end - start));
        }
        break;
    }
    case Op::Drag:
        if (!expectArgs(4, "X1 Y1 X2 Y2")) return std::nullopt;
        for (size_t i = 1; i <= 4; ++i)
            if (!point(w[i], i % 2 ? "X" : "Y")) return std::nullopt;
        break;
    case Op::Wheel:
        if (!expectArgs(3, "X Y NOTCHES")) return std::nullopt;
        if (!point(w[1], "X") || !point(w[2], "Y")) return std::nullopt;
        // The notches travel in seconds, the one field for a double; they may be negative or
        // fractional.
        if (!toNumber(w[3], c.seconds) || c.seconds < -100 || c.seconds > 100)
            return fail("wheel: '" + std::string(w[3]) + "' is not a number of notches from -100 to 100");
        break;
    case Op::Install:
    case Op::Uninstall:
        if (!expectArgs(1, "an application id")) return std::nullopt;
        if (!isApplicationId(w[1]))
            return fail(name + ": '" + std::string(w[1]) +
                        "' is not an application id such as com.maker.game");
        c.text = std::string(w[1]);
        break;
    case Op::CharShop:
        // The shop's operations run through `call`; this answers its state.
        if (!expectArgs(1, "state")) return std::nullopt;
        if (w[1] != "state") return fail("charshop takes state (its operations run through call)");
        c.text = std::string(w[1]);
        break;
    case Op::Call: {
        if (args < 1) return fail("call takes OBJECT.OPERATION [ARGUMENT ...], got no operation");
        c.text = std::string(w[1]);
        // Without a table `op` stays null, and the name passes unchecked here and the arguments at
        // the end of this case.
        const Operation* op = operations ? operations->find(c.text) : nullptr;
        if (operations && !op) return fail("call: there is no operation '" + c.text + "'");
        // The arguments: whole numbers, or texts in double quotes (spaces kept, no quote inside).
        std::string_view rest = line.substr(static_cast<size_t>(w[1].data() - line.data()) + w[1].size());
        while (true)
        {
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\r'))
                rest.remove_prefix(1);
            if (rest.empty()) break;
            if (rest.front() == '"')
            {
                // The search starts behind the opening quote. For "a b" in quotes the closing one
                // is at 4, so three characters from position 1 are taken. An empty pair of quotes
                // gives an empty text.
                const size_t close = rest.find('"', 1);
                if (close == std::string_view::npos) return fail("call: a text argument has no closing '\"'");
                // The quotes decide the type: "5" in quotes is passed as a text and a bare 5 as a
                // number.
                c.arguments.emplace_back(std::string(rest.substr(1, close - 1)));
                rest.remove_prefix(close + 1);
                continue;
            }
            size_t end = 0;
            while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t' && rest[end] != '\r')
                ++end;
            int value = 0;
            if (!toInt(rest.substr(0, end), value))
                return fail("call: '" + std::string(rest.substr(0, end)) +
                            "' is not a whole number or a text in double quotes");
            c.arguments.emplace_back(value);
            rest.remove_prefix(end);
        }
        // Checked after all arguments are read, so that the table can judge them together against
        // the operation.
        if (op)
            if (std::string problem = OperationTable::argumentProblem(*op, c.arguments); !problem.empty())
                return fail("call: " + problem);
        break;
    }
    case Op::Sounds:
    case Op::Analytics:
    case Op::Prefs:
    case Op::Posted:
    // Listed so that the switch covers every operation. No entry of kVerbs has this value, and
    // replay lines have returned before the switch.
    case Op::Replay:
    case Op::Dump:
    case Op::Services:
    case Op::TextAudit:
    case Op::Restart:
    case Op::Quit:
        if (!expectArgs(0, "no arguments")) return std::nullopt;
        break;
    }
    return c;
}

// Parsing stops at the first error. The commands before it stay in the result, so a caller must
// look at `error` before running the script.
ParseResult parseScript(std::string_view text, const OperationTable* operations)
{
    ParseResult result;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0)
    {
        ++lineNumber;
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        // A newline at the very end leaves nothing behind it, so "a\nb\n" counts as two lines and
        // not three. Blank lines add no command but still count, which keeps the numbers in the
        // messages true to the file.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        std::optional<ParseError> error;
        if (auto c = parseLine(line, lineNumber, error, operations))
            result.script.commands.push_back(std::move(*c));
        if (error)
        {
            result.error = std::move(error);
            return result;
        }
        if (text.empty()) break;
    }
    return result;
}

} // namespace pm::driver
