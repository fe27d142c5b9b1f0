// Resource paths as game code writes them ("Audio/snd_EggPoke"): relative to the
// resources folder, with no extension; and the places the resources folder is looked for.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// The environment variable that names the resources folder, ahead of the usual places.
constexpr const char* kAssetsVariable = "PM_ASSETS";

// Why `path` cannot name a resource (empty, absolute, "..", backslashes); empty when it can.
std::string resourcePathError(std::string_view path);

// The outcome of looking a resource path up in a resources folder.
struct ResourceLookup
{
    enum class Result
    {
        Found,   // `file` is the regular file, symlinks resolved, inside the folder
        Missing, // no file with any of the extensions
        Refused, // the path is malformed, or its file leads outside the folder; `reason` says why
    };
    Result result = Result::Missing;
    std::filesystem::path file;
    std::string reason;
};

// The file for `path` in the folder `root` with the first of `extensions` that exists. A
// symlink inside the folder may point to another file inside it, never outside it.
ResourceLookup findResourceFile(const std::filesystem::path& root, std::string_view path,
                                std::initializer_list<const char*> extensions);

// The resources folder's usual places for `executable`, best first: "assets" beside it (a
// portable copy), `installed` from its folder (an install, wherever its prefix was moved),
// then `buildTree` (the sources a build tree was configured from). Empty entries are left out.
std::vector<std::filesystem::path> resourceFolderCandidates(const std::filesystem::path& executable,
                                                            const std::filesystem::path& installed,
                                                            const std::filesystem::path& buildTree);
// The same for this build: its install layout and its source tree, as configured.
std::vector<std::filesystem::path> resourceFolderCandidates(const std::filesystem::path& executable);
// The first of `candidates` that is a folder.
std::optional<std::filesystem::path> firstFolder(const std::vector<std::filesystem::path>& candidates);
// The running executable's path, as the system reports it; empty when unknown.
std::filesystem::path runningExecutable();

} // namespace pm
