// Finding and reading desktop entries; splitting their Exec lines without a shell.
#include "platform/services/desktop_entry.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pm {

namespace {

namespace fs = std::filesystem;

// Turns an application's id into a name and an argument list that can be started without a shell.
// findDesktopEntry reads the first matching file in the folders it is given, parseDesktopEntry
// picks the keys it needs from the main group and checks them, and splitExecLine cuts the Exec
// value into arguments. Values are unescaped before they are split, so a backslash in Exec passes
// through two rounds of rules. Nothing is cached: the environment and the files are read again on
// each call.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The list must not be null. Empty parts are dropped, so "/a::/b:" gives "/a" and "/b"; in PATH an
// empty part therefore does not stand for the current folder.
std::vector<std::string> splitColons(const char* list)
{
    std::vector<std::string> out;
    std::string_view rest(list);
    while (!rest.empty())
    {
        const size_t colon = rest.find(':');
        const std::string_view part = rest.substr(0, colon);
        if (!part.empty()) out.emplace_back(part);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return out;
}

// The string escapes of a desktop-entry value: \s \n \t \r \\.
std::string unescapeValue(std::string_view v)
{
    std::string out;
    for (size_t i = 0; i < v.size(); ++i)
    {
        // A backslash that ends the value has nothing to escape and is kept.
        if (v[i] != '\\' || i + 1 == v.size())
        {
            out += v[i];
            continue;
        }
        switch (v[++i])
        {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        // An unknown escape keeps its backslash, so \" and \$ reach splitExecLine unchanged and
        // are resolved there.
        default:
            out += '\\';
            out += v[i];
            break;
        }
    }
    return out;
}

} // namespace

std::vector<fs::path> xdgApplicationDirs()
{
    std::vector<fs::path> dirs;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME, just as relative parts of
    // XDG_DATA_DIRS are skipped below.
    if (dataHome && *dataHome == '/')
        dirs.push_back(fs::path(dataHome) / "applications");
    else if (home && *home)
        dirs.push_back(fs::path(home) / ".local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // No part is empty after splitColons, which is what makes front() valid here.
    for (const std::string& d : splitColons(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share"))
        if (d.front() == '/') dirs.push_back(fs::path(d) / "applications");
    return dirs;
}

std::optional<std::vector<std::string>> splitExecLine(std::string_view exec, std::string_view name,
                                                      std::string_view file)
{
    std::vector<std::string> args;
    std::string current;
    // Tells whether an argument has begun, which an empty `current` can't: a quoted "" has to give
    // an empty argument, not none.
    bool inArg = false;
    bool quoted = false;
    for (size_t i = 0; i < exec.size(); ++i)
    {
        const char c = exec[i];
        if (quoted)
        {
            // Within quotes a backslash escapes only a quote, a backtick, a dollar sign or itself,
            // and stays in the text before other characters. Field codes are not expanded here, so
            // a quoted "%c" remains as written.
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.size() &&
                     std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos)
                current += exec[++i];
            else
                current += c;
            continue;
        }
        if (c == ' ' || c == '\t')
        {
            if (inArg) args.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next
            // argument is collected.
            current.clear();
            inArg = false;
            continue;
        }
        inArg = true;
        if (c == '"')
        {
            quoted = true;
            continue;
        }
        if (c != '%')
        {
            current += c;
            continue;
        }
        if (i + 1 == exec.size()) return std::nullopt;
        switch (exec[++i])
        {
        case '%':
            current += '%';
            break;
        case 'c':
            // The name is added after the line has been cut at spaces, so it stays in one
            // argument: `app %c` with the name My Game gives "app" and "My Game".
            current += name;
            break;
        case 'k':
            current += file;
            break;
        // Files and addresses to open: the game passes none. Deprecated codes are dropped too.
        case 'f':
        case 'F':
        case 'u':
        case 'U':
        case 'i':
        case 'd':
        case 'D':
        case 'n':
        case 'N':
        case 'v':
        case 'm':
            // A code that stands alone leaves no argument behind: `app %U` gives just "app". One
            // attached to text keeps that text, so `--open=%f` gives "--open=".
            if (current.empty() && (i + 1 == exec.size() || exec[i + 1] == ' ')) inArg = false;
            break;
        default:
            return std::nullopt;
        }
    }
    if (quoted) return std::nullopt;
    if (inArg) args.push_back(std::move(current));
    // A line made only of dropped codes has no program to start. Refusing it here keeps argv
    // non-empty in each parsed entry.
    if (args.empty()) return std::nullopt;
    return args;
}

bool programExists(std::string_view program)
{
    if (program.empty()) return false;
    if (program.find('/') != std::string_view::npos) return ::access(std::string(program).c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    for (const std::string& dir : splitColons(path ? path : "/usr/local/bin:/usr/bin:/bin"))
        if (::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

std::optional<DesktopEntry> parseDesktopEntry(std::string_view text, const fs::path& file)
{
    std::string group, type, exec, tryExec, name, hidden;
    std::istringstream lines{std::string(text)};
    std::string raw;
    while (std::getline(lines, raw))
    {
        // This view and `key` point into `raw`, so they hold only until the next getline; the
        // values are copied.
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[')
        {
            group = std::string(line);
            continue;
        }
        // Other groups, such as the desktop actions, have a Name and an Exec of their own, which
        // would overwrite the main ones.
        if (group != "[Desktop Entry]") continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        const std::string value = unescapeValue(trim(line.substr(eq + 1)));
        // A repeated key keeps its last value. The match is exact, so a translated key such as
        // Name[de] is ignored.
        if (key == "Type")
            type = value;
        else if (key == "Exec")
            exec = value;
        else if (key == "TryExec")
            tryExec = value;
        else if (key == "Name")
            name = value;
        else if (key == "Hidden")
            hidden = value;
    }
    if (type != "Application" || hidden == "true" || exec.empty()) return std::nullopt;
    if (!tryExec.empty() && !programExists(tryExec)) return std::nullopt;
    auto argv = splitExecLine(exec, name, file.string());
    if (!argv) return std::nullopt;
    return DesktopEntry{file, name, std::move(*argv)};
}

std::optional<DesktopEntry> findDesktopEntry(const std::vector<fs::path>& dirs, std::string_view id)
{
    for (const fs::path& dir : dirs)
    {
        const fs::path file = dir / (std::string(id) + ".desktop");
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        // A file that is empty or can't be opened gives empty text, which is refused for want of a
        // Type; the later folders are not tried.
        text << in.rdbuf();
        // The first folder with the entry decides, as the menus do: a hidden entry in the
        // player's own folder removes the system's one.
        return parseDesktopEntry(text.str(), file);
    }
    return std::nullopt;
}

} // namespace pm
