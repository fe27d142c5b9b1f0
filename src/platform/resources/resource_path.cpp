// Resource path checks and the search for the resources folder.
#include "platform/resources/resource_path.h"

#include <SDL.h>

namespace pm {

namespace fs = std::filesystem;

// Checks extension-less resource paths, maps them to real files under a root folder, and works out
// which folder that root may be. A lookup goes through resourcePathError first, so the disk is
// only touched for a well-formed relative path, and the resolved file is then checked again for
// links leading outside. The folder search is separate: runningExecutable feeds
// resourceFolderCandidates, whose ordered list goes to firstFolder. Nothing here logs or keeps
// state; callers get reasons and empty values to report.
std::string resourcePathError(std::string_view path)
{
    if (path.empty()) return "the path is empty";
    if (path.find('\\') != std::string_view::npos) return "use '/' between folders, not '\\'";
    if (path.find('\0') != std::string_view::npos) return "the path holds a NUL character";
    if (path.front() == '/' || fs::path(path).has_root_name())
        return "absolute paths leave the resources folder";
    size_t start = 0;
    // `<=` lets a trailing slash end the loop normally: for "a/" start becomes 2, the size, and
    // the last part is empty. Only a whole part equal to ".." is refused, so "a..b" passes.
    while (start <= path.size())
    {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part == "..") return "'..' leaves the resources folder";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

ResourceLookup findResourceFile(const fs::path& root, std::string_view path,
                                std::initializer_list<const char*> extensions)
{
    ResourceLookup out;
    if (std::string why = resourcePathError(path); !why.empty())
    {
        out.result = ResourceLookup::Result::Refused;
        out.reason = std::move(why);
        return out;
    }
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    // With no usable root the result stays Missing, not Refused.
    if (ec || base.empty()) return out;
    for (const char* ext : extensions)
    {
        // Appended rather than replaced, so a dot in the name survives: "Egg.v2" becomes
        // "Egg.v2.png".
        const fs::path file = base / (std::string(path) + ext);
        // Does not follow links, so a dangling link counts as present and is refused below instead
        // of falling through to the next extension.
        const fs::file_status status = fs::symlink_status(file, ec);
        if (ec || !fs::exists(status)) continue;
        // Every symlink on the way resolved: a link in the folder must stay in the folder.
        const fs::path real = fs::canonical(file, ec);
        if (ec)
        {
            out.result = ResourceLookup::Result::Refused;
            out.reason = "'" + file.string() + "' cannot be resolved: " + ec.message();
            return out;
        }
        // Both sides are resolved, so comparing them as text is enough: from "/a/assets",
        // "/a/other/x.png" gives "../other/x.png" and is refused.
        const fs::path inside = real.lexically_relative(base);
        if (inside.empty() || *inside.begin() == "..")
        {
            out.result = ResourceLookup::Result::Refused;
            out.reason =
                "'" + file.string() + "' is a link to '" + real.string() + "', outside the resources folder";
            return out;
        }
        if (!fs::is_regular_file(real, ec)) continue;
        out.result = ResourceLookup::Result::Found;
        out.file = real;
        return out;
    }
    return out;
}

std::vector<fs::path> resourceFolderCandidates(const fs::path& executable, const fs::path& installed,
                                               const fs::path& buildTree)
{
    std::error_code ec;
    const fs::path dir = fs::absolute(executable, ec).parent_path();
    std::vector<fs::path> out;
    if (!dir.empty())
    {
        out.push_back(dir / "assets");
        // Normalising folds the steps up: "/opt/g/bin" with "../share/g" gives "/opt/g/share/g".
        if (!installed.empty()) out.push_back((dir / installed).lexically_normal());
    }
    if (!buildTree.empty()) out.push_back(buildTree);
    return out;
}

std::vector<fs::path> resourceFolderCandidates(const fs::path& executable)
{
    // Both come from the build: the install layout relative to the installed executable, and
    // the source tree's resources for a game run from its build tree.
#if defined(PM_INSTALLED_ASSETS) && defined(PM_SOURCE_ASSETS)
    return resourceFolderCandidates(executable, PM_INSTALLED_ASSETS, PM_SOURCE_ASSETS);
#else
    return resourceFolderCandidates(executable, {}, {});
#endif
}

std::optional<fs::path> firstFolder(const std::vector<fs::path>& candidates)
{
    // The error code overload makes a candidate that cannot be examined count as no folder,
    // without throwing.
    std::error_code ec;
    for (const fs::path& c : candidates)
        if (fs::is_directory(c, ec)) return c;
    return std::nullopt;
}

fs::path runningExecutable()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe;
    // Elsewhere SDL knows the folder; the file name does not matter to the search.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path out = fs::path(base) / "pellowmere";
    SDL_free(base);
    return out;
}

} // namespace pm
