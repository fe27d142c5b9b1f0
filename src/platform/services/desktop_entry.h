// Desktop entries (the freedesktop.org ".desktop" files): finding an application's entry in
// the XDG application folders and turning its Exec line into a program and its arguments.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

struct DesktopEntry
{
    std::filesystem::path file;
    std::string name;
    std::vector<std::string> argv; // the Exec line split, field codes dropped; never empty
};

// $XDG_DATA_HOME/applications (or ~/.local/share/applications), then each of $XDG_DATA_DIRS
// (or /usr/local/share:/usr/share) with /applications, in that order of precedence.
std::vector<std::filesystem::path> xdgApplicationDirs();

// The entry of the application `id` ("<id>.desktop" in the first folder that has one): none
// when no folder has it, or the first one found is hidden, not an application, has no
// usable Exec line, or names a TryExec program that is not there.
std::optional<DesktopEntry> findDesktopEntry(const std::vector<std::filesystem::path>& dirs,
                                             std::string_view id);

// Reads an entry's text; none when it is not a launchable application.
std::optional<DesktopEntry> parseDesktopEntry(std::string_view text, const std::filesystem::path& file);

// Splits an Exec value into arguments as the desktop-entry rules quote them, dropping the
// file and URL field codes; none for a malformed line (an open quote, an unknown field code).
std::optional<std::vector<std::string>> splitExecLine(std::string_view exec, std::string_view name,
                                                      std::string_view file);

// Whether `program` names an executable file (a path, or a name found on $PATH).
bool programExists(std::string_view program);

} // namespace pm
