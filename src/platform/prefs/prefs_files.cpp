// The data folder's lock, moves that never replace a file, and file identities, on POSIX.
#include "platform/prefs/prefs_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace pm::prefs_files {

namespace {
int realMove(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // Any other error, such as EEXIST for a taken name, is the final answer; only a missing
    // feature leads to the fallback.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without renameat2's flags: a hard link fails on an existing name too.
    if (link(from, to) != 0) return errno;
    if (unlink(from) != 0)
    {
        // Saved first because the unlink that takes the new name back may change errno.
        const int err = errno;
        unlink(to);
        return err;
    }
    return 0;
}

MoveFunction g_move = realMove;

bool nameTaken(const std::filesystem::path& p)
{
    struct stat st;
    // lstat does not follow links, so a dangling symlink counts as taken, as does a name whose
    // lookup fails for any reason but absence.
    return lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}
} // namespace

FolderLock::Result FolderLock::acquire(const std::filesystem::path& lockFile, std::string& error)
{
    // Without this a second acquire would overwrite m_fd and leak the descriptor with its lock.
    release();
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // flock needs no write access, so an existing lock file that is read-only can still be locked.
    if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
    {
        error = std::strerror(errno);
        return Result::Unavailable;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int err = errno;
        ::close(fd);
        error = std::strerror(err);
        return err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Locked;
}

void FolderLock::release()
{
    if (m_fd < 0) return;
    ::close(m_fd); // closing drops the lock; the file stays for the next run
    m_fd = -1;
}

int moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return g_move(from.c_str(), to.c_str());
}

void setMoveFunctionForTests(MoveFunction move)
{
    g_move = move ? move : realMove;
}

std::filesystem::path freeName(const std::filesystem::path& file, const std::string& suffix)
{
    for (int n = 1;; ++n)
    {
        std::filesystem::path p = file;
        p += suffix;
        // With suffix ".bak", "a.db" gives "a.db.bak", then "a.db.bak-2".
        if (n > 1) p += "-" + std::to_string(n);
        std::filesystem::path wal = p, shm = p, journal = p;
        wal += "-wal";
        shm += "-shm";
        journal += "-journal";
        // SQLite finds these companions by name, so a stale one could be taken for the moved
        // file's own.
        if (!nameTaken(p) && !nameTaken(wal) && !nameTaken(shm) && !nameTaken(journal)) return p;
    }
}

FileId fileId(const std::filesystem::path& path)
{
    struct stat st;
    // Every stat failure reads as absent, and two absent ids compare equal.
    if (stat(path.c_str(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino};
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace pm::prefs_files
