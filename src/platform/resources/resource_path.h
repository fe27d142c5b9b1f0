// Resource paths as game code writes them ("Audio/snd_EggPoke"): relative to the
// resources folder, with no extension; and finding that folder near the executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

// Levels above the executable's folder searched for "assets"; the deepest layout is
// build/<config>/src/<executable> below the repository.
constexpr int kAssetsSearchLevels = 4;

// Why `path` cannot name a resource (empty, absolute, "..", backslashes); empty when it can.
std::string resourcePathError(std::string_view path);
// The first "<dir>/assets" folder from the executable's folder upwards.
std::optional<std::filesystem::path> findAssetsNear(const std::filesystem::path& executable);
// The running executable's path, as the system reports it; empty when unknown.
std::filesystem::path runningExecutable();

} // namespace pm
