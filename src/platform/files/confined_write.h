// Writing a file that a script or a player names, kept inside one folder: the name is
// relative and never climbs out, no symlink on the way is followed, chosen folders (the
// store's) are never written in, and the bytes go to a temporary file that is renamed over
// the name only once they are all on disk, so a failed write leaves the old file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pm {

// A folder that is never written in, and how messages call it ("the game's data folder").
struct ForbiddenFolder
{
    std::filesystem::path path;
    std::string what;
};

// Writes `bytes` to `name` below the current folder. `name` must be relative, without "..",
// and every folder on its way must already exist and be a real folder, not a symlink; the
// file, when it exists, must be a regular file. Nothing is written in any of
// `forbidden` folders or below them. Returns "" when the file is written, else why not
// (the temporary file is removed again).
std::string writeFileBelowCurrentFolder(const std::filesystem::path& name, std::span<const uint8_t> bytes,
                                        const std::vector<ForbiddenFolder>& forbidden);
// Why writeFileBelowCurrentFolder would refuse `name` now; "" when it would try. Lets a caller
// skip costly work for a name that cannot be written.
std::string checkFileBelowCurrentFolder(const std::filesystem::path& name,
                                        const std::vector<ForbiddenFolder>& forbidden);

} // namespace pm
