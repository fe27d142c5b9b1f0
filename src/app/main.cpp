// Pellowmere's entry point: the command line, then the headless driver or the game in its window.
//
//   pellowmere [--headless] [--data-dir DIR] [--assets DIR] [--seed N] [--size WxH] [--script FILE|-]
//              [--analytics-log]
//   pellowmere --version | --help
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/desktop_loop.h"
#include "app/driver/runner.h"
#include "app/driver/script.h"
#include "app/game_app.h"
#include "content/game_operations.h"
#include "platform/log/log.h"

#ifndef PM_VERSION
// Turns the command line into an Args, then either hands its options to the window loop or runs a
// script without a window. On the headless path the script is read and parsed in full before a
// GameApp exists, and only then is the game booted and the runner started. Helpers return false
// and fill an error string, which main prints to standard error. Exit status 2 means bad arguments
// or a bad script, 1 a failed boot, and otherwise the runner or the window loop decides.
#define PM_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "usage: pellowmere [--headless] [--data-dir DIR] [--assets DIR] [--seed N] [--size WxH]\n"
    "                  [--script FILE|-] [--analytics-log]\n"
    "       pellowmere --version | --help\n"
    "  (no --headless)  play in a window: click or tap the egg (letter keys tap too, where the pointer is);\n"
    "                   F11 fullscreen; Escape goes back or quits\n"
    "  --headless       run the game without a window, driven by a script (see docs/driver.md)\n"
    "  --data-dir DIR   keep the preferences store in DIR instead of the platform's data folder\n"
    "  --assets DIR     the resources folder (default: $PM_ASSETS, else assets/ beside the executable,\n"
    "                   else ../share/pellowmere from it, else the build's source tree)\n"
    "  --analytics-log  append what the player does to analytics.jsonl in the data folder\n"
    "  --seed N         seed of the game's random numbers (default 1)\n"
    "  --size WxH       the headless screen in pixels (default 1080x1920)\n"
    "  --script FILE    the driver script; - reads it from standard input\n"
    "  --version        print the game's version\n";

struct Args
{
    bool headless = false;
    // Empty means no script was given, and "-" means standard input; other text is a file name.
    std::string script;
    AppOptions options;
};

// Options are handled left to right and take effect at once: a repeated one overrides the earlier
// value, and --version or --help ends the process before later arguments are looked at.
bool parseArgs(int argc, char** argv, Args& args, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        // Moves the loop's own index on, so the value is not then read as an option. The next
        // argument is taken whatever it looks like: "--data-dir --headless" names a folder
        // "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
            {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            args.headless = true;
        else if (a == "--data-dir")
        {
            if (!value(v)) return false;
            args.options.dataDir = v;
        }
        else if (a == "--analytics-log")
            args.options.analyticsLog = true;
        else if (a == "--assets")
        {
            if (!value(v)) return false;
            args.options.assetsDir = v;
        }
        else if (a == "--seed")
        {
            if (!value(v)) return false;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), args.options.seed);
            // Both tests are needed. "12x" converts to 12 without an error but stops at the x,
            // while a number too big for 64 bits is read to its end and shows only in ec. An empty
            // value or "-1" fails as well, since the seed is unsigned.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size())
            {
                error = "--seed takes a whole number, got '" + v + "'";
                return false;
            }
        }
        else if (a == "--size")
        {
            if (!value(v)) return false;
            int w = 0, h = 0;
            const size_t x = v.find('x');
            // For "1080x1920" x is 4, so the first four characters give w and those after the x
            // give h. The npos test must come first, as the pointers are built from x. Error codes
            // are not looked at: an empty or overflowing part can pass the pointer test but leaves
            // its number at 0, which the lower limit of 16 then rejects.
            const bool ok =
                x != std::string::npos && std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
                std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ptr == v.data() + v.size();
            if (!ok || w < 16 || h < 16 || w > 8192 || h > 8192)
            {
                error = "--size takes WIDTHxHEIGHT in pixels (16 to 8192), got '" + v + "'";
                return false;
            }
            args.options.screen = {static_cast<float>(w), static_cast<float>(h)};
        }
        else if (a == "--script")
        {
            if (!value(args.script)) return false;
        }
        else if (a == "--version")
        {
            // PM_VERSION is joined to the literals beside it, so a build that defines it must give
            // a quoted string.
            std::fputs("pellowmere " PM_VERSION "\n", stdout);
            std::exit(0);
        }
        else if (a == "--help" || a == "-h")
        {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        else
        {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

bool readScript(const std::string& source, std::string& text, std::string& error)
{
    // No script counts as success and leaves text untouched, so a headless run without --script
    // goes on with an empty one.
    if (source.empty()) return true;
    std::stringstream buffer;
    if (source == "-")
        buffer << std::cin.rdbuf();
    else
    {
        std::ifstream in(source);
        if (!in)
        {
            // errno is read straight after the failed open, before another call can change it.
            error = "cannot read the script " + source + ": " + std::strerror(errno);
            return false;
        }
        buffer << in.rdbuf();
    }
    text = buffer.str();
    return true;
}

int runScript(Args& args, const std::string& scriptText, const std::string& scriptName)
{
    // Passing the operations table lets a call with an unknown name or unsuitable arguments fail
    // here rather than halfway through a run.
    const pm::driver::ParseResult parsed = pm::driver::parseScript(scriptText, &gameOperations());
    if (parsed.error)
    {
        std::fprintf(stderr, "%s:%d: %s\n", scriptName.c_str(), parsed.error->line,
                     parsed.error->message.c_str());
        return 2;
    }
    GameApp app(args.options);
    std::string error;
    if (!app.boot(error))
    {
        std::fprintf(stderr, "pellowmere: cannot start: %s\n", error.c_str());
        return 1;
    }
    // Declared after app, so it is destroyed before the game it works on.
    pm::driver::Runner runner(app, std::cout, std::cerr);
    return runner.run(parsed.script);
}

} // namespace

int main(int argc, char** argv)
{
    Args args;
    std::string error;
    if (!parseArgs(argc, argv, args, error))
    {
        std::fprintf(stderr, "pellowmere: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    pm::Log::setConsoleLevel(pm::LogLevel::Warning);

    if (args.headless)
    {
        std::string text;
        if (!readScript(args.script, text, error))
        {
            std::fprintf(stderr, "pellowmere: %s\n", error.c_str());
            return 2;
        }
        // The name only labels parse errors, as in "(no script):3: message".
        return runScript(args, text, args.script.empty() ? "(no script)" : args.script);
    }

    return runDesktop(args.options);
}
