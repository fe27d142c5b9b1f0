// The persistent data folder (where the preferences store lives) and plain file names in it.
// The desktop's is a real folder; the fake keeps a set of names in memory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pm {

class Engine;

// A plain file name: not empty, at most 255 bytes, no '/', '\\', NUL or control character,
// not "." or "..". Names that could leave the folder are refused, not cleaned up.
bool isPlainFileName(std::string_view name, std::string* why = nullptr);

class DataFolder
{
public:
    virtual ~DataFolder() = default;
    // The folder itself (persistentDataPath).
    virtual std::filesystem::path path() const = 0;
    // Whether a file of that plain name is in the folder; false for a name that is not plain.
    virtual bool fileExists(std::string_view name) const = 0;
    // Where a file of that plain name is; empty (and `why` set) for a name that is not plain.
    std::filesystem::path fileOf(std::string_view name, std::string* why = nullptr) const;
};

class LocalDataFolder final : public DataFolder
{
public:
    explicit LocalDataFolder(std::filesystem::path dir) : m_dir(std::move(dir)) {}
    std::filesystem::path path() const override { return m_dir; }
    bool fileExists(std::string_view name) const override;

private:
    std::filesystem::path m_dir;
};

// The engine's data folder; with none installed, a fake whose path is empty.
DataFolder& dataFolder(Engine& engine);
DataFolder& installDataFolder(Engine& engine, std::shared_ptr<DataFolder> folder);

} // namespace pm
