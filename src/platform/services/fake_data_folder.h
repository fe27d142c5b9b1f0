// The data folder of tests: a path that is never touched and a set of names that "exist".
#pragma once

#include <set>
#include <string>

#include "platform/services/data_folder.h"

namespace pm {

class FakeDataFolder final : public DataFolder
{
public:
    explicit FakeDataFolder(std::filesystem::path path = {}) : m_path(std::move(path)) {}
    std::filesystem::path path() const override { return m_path; }
    bool fileExists(std::string_view name) const override
    {
        return isPlainFileName(name) && m_files.count(std::string(name)) > 0;
    }
    void addFile(std::string name) { m_files.insert(std::move(name)); }
    void removeFile(const std::string& name) { m_files.erase(name); }

private:
    std::filesystem::path m_path;
    std::set<std::string> m_files;
};

} // namespace pm
