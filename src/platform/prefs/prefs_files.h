// Files beside the preferences store: the data folder's lock, moving a file aside under a
// name no other file has, and telling whether the store file is still the one opened.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace pm::prefs_files {

// An advisory lock (flock) on one file of the data folder, held while the store is open:
// one data folder, one running game.
class FolderLock
{
public:
    enum class Result
    {
        Locked,
        HeldElsewhere, // another copy of the game holds it
        Unavailable    // the lock file cannot be made (a read-only folder): no lock taken
    };
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Result acquire(const std::filesystem::path& lockFile, std::string& error);
    void release();

private:
    int m_fd = -1;
};

// Moves `from` to `to` without ever replacing an existing file; 0 or an errno value.
int moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Tests make moving fail as a read-only folder would; nullptr restores the real one.
using MoveFunction = int (*)(const char* from, const char* to);
void setMoveFunctionForTests(MoveFunction move);

// A name "<file><suffix>" (then "-2", "-3", ...) for which neither it nor its "-wal",
// "-shm" and "-journal" companions exist.
std::filesystem::path freeName(const std::filesystem::path& file, const std::string& suffix);

// Which file a path names now: device and inode, or absent.
struct FileId
{
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};
FileId fileId(const std::filesystem::path& path);

// "20261224-142100" in UTC.
std::string timestamp();

} // namespace pm::prefs_files
