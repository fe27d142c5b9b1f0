// Small helpers of the store's tests: a temporary folder, file contents, a good store.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace pm::test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names in `dir` that contain `part`.
inline std::vector<std::string> namesWith(const fs::path& dir, const std::string& part)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().filename());
    return out;
}

// A store holding a few saved values, closed cleanly.
inline void writeGoodStore(const fs::path& file)
{
    PrefsStore s;
    s.open(file);
    s.setInt("EggLikes", 4321);
    s.setInt("CurrentLevel", 3);
    s.setString("Name", "Pip");
    s.save();
}

} // namespace pm::test
