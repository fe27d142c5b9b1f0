// The walk goes down from the current folder one folder at a time through descriptors, so a
// folder swapped for a symlink half-way cannot send the file elsewhere; the forbidden check
// climbs from the file's folder to the root comparing folders by device and inode, so no
// spelling of a path (symlinks, bind mounts) slips past it.
#include "platform/files/confined_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace pm {

namespace {

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other)
        {
            reset();
            m_fd = other.release();
        }
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

std::string quoted(const std::filesystem::path& p)
{
    return "'" + p.string() + "'";
}

std::string systemError(int error)
{
    return std::strerror(error);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why `name` is no file name below the current folder; "" when it is one. `folders` gets
// the folders on its way, `leaf` its last part.
std::string splitName(const std::filesystem::path& name, std::vector<std::string>& folders, std::string& leaf)
{
    if (name.empty()) return "the name is empty";
    if (name.has_root_path())
        return "it is an absolute path; only names below the current folder are written";
    std::vector<std::string> parts;
    for (const std::filesystem::path& part : name)
    {
        const std::string s = part.string();
        if (s == "..") return "'..' would leave the current folder";
        if (s == "." || s.empty()) continue;
        parts.push_back(s);
    }
    const std::string last = name.filename().string();
    if (parts.empty() || last.empty() || last == ".") return "it names a folder, not a file";
    leaf = parts.back();
    parts.pop_back();
    folders = std::move(parts);
    return "";
}

// Opens the folder `part` in `parent` without following a symlink.
std::string openFolder(const Fd& parent, const std::string& part, const std::filesystem::path& shown, Fd& out)
{
    struct stat st = {};
    if (::fstatat(parent.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? "the folder " + quoted(shown) + " does not exist"
                               : "the folder " + quoted(shown) + ": " + systemError(errno);
    if (S_ISLNK(st.st_mode)) return "the folder " + quoted(shown) + " is a symlink, which is not followed";
    if (!S_ISDIR(st.st_mode)) return quoted(shown) + " is not a folder";
    Fd fd(::openat(parent.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return "the folder " + quoted(shown) + ": " + systemError(errno);
    struct stat opened = {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISDIR(opened.st_mode))
        return "the folder " + quoted(shown) + " changed while it was opened";
    out = std::move(fd);
    return "";
}

// Why the folder `dir` is or is inside one of `forbidden`; "" when it is neither.
std::string forbiddenFolder(const Fd& dir, const std::vector<ForbiddenFolder>& forbidden)
{
    std::vector<std::pair<struct stat, const ForbiddenFolder*>> marks;
    for (const ForbiddenFolder& folder : forbidden)
    {
        struct stat st = {};
        if (!folder.path.empty() && ::stat(folder.path.c_str(), &st) == 0) marks.emplace_back(st, &folder);
    }
    if (marks.empty()) return "";
    Fd current(::fcntl(dir.get(), F_DUPFD_CLOEXEC, 0));
    // Deep enough for any real tree; a climb that never reaches the root is given up on.
    for (int depth = 0; current.valid() && depth < 4096; ++depth)
    {
        struct stat here = {};
        if (::fstat(current.get(), &here) != 0) return "its folder cannot be checked: " + systemError(errno);
        for (const auto& [mark, folder] : marks)
            if (sameFile(here, mark))
                return "it is inside " + folder->what + " " + quoted(folder->path) +
                       ", which is not written in";
        Fd up(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!up.valid()) return "its folder cannot be checked: " + systemError(errno);
        struct stat above = {};
        if (::fstat(up.get(), &above) != 0) return "its folder cannot be checked: " + systemError(errno);
        if (sameFile(above, here)) return ""; // the root
        current = std::move(up);
    }
    return "its folder cannot be checked: too deep";
}

std::string writeAll(int fd, std::span<const uint8_t> bytes)
{
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemError(errno);
        if (n == 0) return "nothing more could be written";
        p += n;
        left -= static_cast<size_t>(n);
    }
    // A disk that fills up may say so only when the data goes out.
    if (::fsync(fd) != 0) return systemError(errno);
    return "";
}

// Opens the folder `name` goes in as `dir` and checks the file itself; "" when it may be written.
std::string prepare(const std::filesystem::path& name, const std::vector<ForbiddenFolder>& forbidden, Fd& dir,
                    std::string& leaf)
{
    std::vector<std::string> folders;
    if (std::string bad = splitName(name, folders, leaf); !bad.empty()) return bad;

    dir = Fd(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return "the current folder: " + systemError(errno);
    std::filesystem::path shown;
    for (const std::string& part : folders)
    {
        shown /= part;
        Fd next;
        if (std::string bad = openFolder(dir, part, shown, next); !bad.empty()) return bad;
        dir = std::move(next);
    }
    if (std::string bad = forbiddenFolder(dir, forbidden); !bad.empty()) return bad;

    struct stat st = {};
    if (::fstatat(dir.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    {
        if (S_ISLNK(st.st_mode)) return "it is a symlink, which is not followed";
        if (!S_ISREG(st.st_mode)) return "it exists and is not a regular file";
    }
    else if (errno != ENOENT)
    {
        return systemError(errno);
    }
    return "";
}

} // namespace

std::string checkFileBelowCurrentFolder(const std::filesystem::path& name,
                                        const std::vector<ForbiddenFolder>& forbidden)
{
    Fd dir;
    std::string leaf;
    return prepare(name, forbidden, dir, leaf);
}

std::string writeFileBelowCurrentFolder(const std::filesystem::path& name, std::span<const uint8_t> bytes,
                                        const std::vector<ForbiddenFolder>& forbidden)
{
    Fd dir;
    std::string leaf;
    if (std::string bad = prepare(name, forbidden, dir, leaf); !bad.empty()) return bad;

    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        "." + leaf + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    Fd file(
        ::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.valid()) return "the temporary file could not be made: " + systemError(errno);
    std::string failed = writeAll(file.get(), bytes);
    if (::close(file.release()) != 0 && failed.empty()) failed = systemError(errno);
    if (failed.empty() && ::renameat(dir.get(), temporary.c_str(), dir.get(), leaf.c_str()) != 0)
        failed = "the finished file could not take its name: " + systemError(errno);
    if (!failed.empty())
    {
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return "writing failed: " + failed;
    }
    return "";
}

} // namespace pm
