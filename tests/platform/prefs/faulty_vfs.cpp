// The fault-injecting SQLite VFS: every call goes to the real default VFS unless a fault
// set for that file says otherwise.
#include "faulty_vfs.h"

#include <sqlite3.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace pm::test {

namespace {

// Wraps SQLite's default VFS and makes chosen files fail on request. The wrapper registers itself
// at program start; xOpen then lays a FaultyFile over the memory SQLite provides, with the real
// file behind it, and the file methods forward to that real file. Writes and truncates first ask
// writeFault() for an error, while opens check the faults themselves. There is one set of faults
// for the whole process, shared by the test's thread and the threads that write, and g_mutex
// guards it together with g_active, g_writes and g_holding.
std::mutex g_mutex;
// Serves two waits, a held write waiting for its release and a test waiting for a held write, so
// it is signalled with notify_all.
std::condition_variable g_cv;
VfsFaults g_faults;
bool g_active = false;
// Counts writes across the matching files together, not per file, and starts again at zero with
// each setFaults().
int g_writes = 0;
bool g_holding = false;
// Null until install() has run, which also tells install() whether its work is done.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

// base must stay the first member: SQLite hands back a sqlite3_file pointer and realOf() casts it
// to this type.
struct FaultyFile
{
    sqlite3_file base;
    sqlite3_file* real;
    const char* name; // SQLite keeps it valid until the file is closed
};

sqlite3_file* realOf(sqlite3_file* f)
{
    return reinterpret_cast<FaultyFile*>(f)->real;
}

// The caller holds g_mutex, as the suffix is read here. A file without a name, as SQLite's
// temporary files are, never matches. With the suffix "prefs.db" the store itself matches and
// "prefs.db-wal" does not.
bool matches(const char* name)
{
    if (!name) return false;
    const size_t n = std::strlen(name), s = g_faults.suffix.size();
    return n >= s && std::memcmp(name + n - s, g_faults.suffix.data(), s) == 0;
}

sqlite3_int64 realSize(sqlite3_file* f);

// The error a write to `f` gets now, or SQLITE_OK; holds the write first when asked. A
// write that ends at `end` grows the file past its size by what the full disk must have.
int writeFault(sqlite3_file* f, sqlite3_int64 end = 0)
{
    std::unique_lock lock(g_mutex);
    // Matched at each write, so faults set after a file was opened apply to it.
    if (!g_active || !matches(reinterpret_cast<FaultyFile*>(f)->name)) return SQLITE_OK;
    if (g_faults.holdWrites)
    {
        // The flag is set before the signal and under the lock, so waitForHeldWrite() cannot miss
        // it. The wait then gives up the mutex, which lets another thread call releaseWrites() or
        // clearFaults().
        g_holding = true;
        g_cv.notify_all();
        g_cv.wait(lock, [] { return !g_faults.holdWrites; });
        g_holding = false;
    }
    if (g_faults.readOnly) return SQLITE_READONLY;
    if (g_faults.freeBytes >= 0 && end > 0)
    {
        // Only bytes past the present end cost space: in a file of 4096 bytes a write ending at
        // 8192 takes 4096, and one that overwrites old content takes nothing. A truncate passes no
        // end and skips this.
        const sqlite3_int64 growth = end - realSize(f);
        if (growth > g_faults.freeBytes) return SQLITE_FULL;
        if (growth > 0) g_faults.freeBytes -= growth;
    }
    if (g_faults.writeError == 0) return SQLITE_OK;
    // The count is compared before it goes up: with writesBeforeFailure at 2, the first two writes
    // pass and the third fails.
    if (g_writes++ < g_faults.writesBeforeFailure) return SQLITE_OK;
    return g_faults.writeError;
}

int xClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off)
{
    return realOf(f)->pMethods->xRead(realOf(f), buf, n, off);
}
sqlite3_int64 realSize(sqlite3_file* f)
{
    sqlite3_int64 size = 0;
    realOf(f)->pMethods->xFileSize(realOf(f), &size);
    return size;
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off)
{
    // An injected error returns before the real write, so no part of the data reaches the file.
    if (const int rc = writeFault(f, off + n)) return rc;
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    // Cutting a file needs no space, so a full disk is reported as a failed truncate instead.
    if (const int rc = writeFault(f)) return rc == SQLITE_FULL ? SQLITE_IOERR_TRUNCATE : rc;
    const sqlite3_int64 before = realSize(f);
    const int rc = realOf(f)->pMethods->xTruncate(realOf(f), size);
    // Taken only now because writeFault() locks the same mutex, which is not recursive. Space
    // comes back only if the file really shrank: cutting 8192 bytes to 4096 returns 4096.
    std::lock_guard lock(g_mutex);
    if (rc == SQLITE_OK && g_active && g_faults.freeBytes >= 0 && before > size &&
        matches(reinterpret_cast<FaultyFile*>(f)->name))
        g_faults.freeBytes += before - size;
    return rc;
}
int xSync(sqlite3_file* f, int flags)
{
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int xLock(sqlite3_file* f, int l)
{
    return realOf(f)->pMethods->xLock(realOf(f), l);
}
int xUnlock(sqlite3_file* f, int l)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int xSectorSize(sqlite3_file* f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int xDeviceCharacteristics(sqlite3_file* f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int xShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), pg, sz, extend, out);
}
int xShmLock(sqlite3_file* f, int off, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), off, n, flags);
}
void xShmBarrier(sqlite3_file* f)
{
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int xShmUnmap(sqlite3_file* f, int del)
{
    return realOf(f)->pMethods->xShmUnmap(realOf(f), del);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out)
{
    return realOf(f)->pMethods->xFetch(realOf(f), off, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p)
{
    return realOf(f)->pMethods->xUnfetch(realOf(f), off, p);
}

// The entries are positional and must follow SQLite's order. Version 3 offers the shared-memory
// and fetch calls, which WAL and memory mapping use, and these are forwarded directly, so the real
// file must have them too.
const sqlite3_io_methods g_methods = {3,
                                      xClose,
                                      xRead,
                                      xWrite,
                                      xTruncate,
                                      xSync,
                                      xFileSize,
                                      xLock,
                                      xUnlock,
                                      xCheckReservedLock,
                                      xFileControl,
                                      xSectorSize,
                                      xDeviceCharacteristics,
                                      xShmMap,
                                      xShmLock,
                                      xShmBarrier,
                                      xShmUnmap,
                                      xFetch,
                                      xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    FaultyFile* ff = reinterpret_cast<FaultyFile*>(f);
    // Cleared before anything can return: SQLite calls xClose after a failed open if this is set.
    ff->base.pMethods = nullptr;
    // The real file lives right behind the wrapper in the same block, which install() sizes for
    // both.
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    {
        std::lock_guard lock(g_mutex);
        ff->name = name;
        const bool match = g_active && matches(name);
        if (match && g_faults.openError) return g_faults.openError;
        // As on a read-only file system, an existing file still opens but loses its write and
        // create flags, while a missing one cannot be made.
        if (match && g_faults.readOnly && (flags & SQLITE_OPEN_READWRITE))
        {
            int exists = 0;
            g_real->xAccess(g_real, name, SQLITE_ACCESS_EXISTS, &exists);
            if (!exists) return SQLITE_CANTOPEN;
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
    }
    const int rc = g_real->xOpen(g_real, name, ff->real, flags, outFlags);
    // Follows the real file and not rc: if the real open failed but set its methods, SQLite must
    // still close it through the wrapper.
    if (ff->real->pMethods) ff->base.pMethods = &g_methods;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int sync)
{
    std::error_code ec;
    // Measured before the delete, since afterwards there is nothing to measure. If the size cannot
    // be read, no space is credited.
    const auto size = std::filesystem::file_size(name, ec);
    const int rc = g_real->xDelete(g_real, name, sync);
    std::lock_guard lock(g_mutex);
    if (rc == SQLITE_OK && !ec && g_active && g_faults.freeBytes >= 0 && matches(name))
        g_faults.freeBytes += static_cast<long long>(size);
    return rc;
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_real->xAccess(g_real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return g_real->xFullPathname(g_real, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name)
{
    return g_real->xDlOpen(g_real, name);
}
void xDlError(sqlite3_vfs*, int n, char* out)
{
    g_real->xDlError(g_real, n, out);
}
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void)
{
    return g_real->xDlSym(g_real, h, sym);
}
void xDlClose(sqlite3_vfs*, void* h)
{
    g_real->xDlClose(g_real, h);
}
int xRandomness(sqlite3_vfs*, int n, char* out)
{
    return g_real->xRandomness(g_real, n, out);
}
int xSleep(sqlite3_vfs*, int us)
{
    return g_real->xSleep(g_real, us);
}
int xCurrentTime(sqlite3_vfs*, double* out)
{
    return g_real->xCurrentTime(g_real, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out)
{
    return g_real->xGetLastError(g_real, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_real->xCurrentTimeInt64(g_real, out);
}

void install()
{
    if (g_real) return;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = sqlite3_vfs{};
    // Version 2 adds xCurrentTimeInt64; the system-call members of version 3 stay out.
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes for each open file, so both parts must be counted.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "pm-faulty";
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    g_vfs.xDlOpen = xDlOpen;
    g_vfs.xDlError = xDlError;
    g_vfs.xDlSym = xDlSym;
    g_vfs.xDlClose = xDlClose;
    g_vfs.xRandomness = xRandomness;
    g_vfs.xSleep = xSleep;
    g_vfs.xCurrentTime = xCurrentTime;
    g_vfs.xGetLastError = xGetLastError;
    g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The real default was looked up above, before this call makes the wrapper the default; the
    // other way round it would forward to itself.
    sqlite3_vfs_register(&g_vfs, 1);
}

// Every connection of the test binary goes through the wrapper, also those opened before
// a test sets its first fault.
const bool g_installed = (install(), true);

} // namespace

// Replaces the earlier faults as a whole and restarts the write count. Files that are already open
// are affected too.
void setFaults(const VfsFaults& faults)
{
    install();
    std::lock_guard lock(g_mutex);
    g_faults = faults;
    g_writes = 0;
    g_active = true;
}

// The reset also drops holdWrites, so a write still held wakes here and goes through without a
// fault. The wrapper stays registered.
void clearFaults()
{
    std::lock_guard lock(g_mutex);
    g_faults = VfsFaults{};
    g_active = false;
    g_cv.notify_all();
}

// Ends only the hold: the other faults stay, and the woken write is still tested against them.
void releaseWrites()
{
    std::lock_guard lock(g_mutex);
    g_faults.holdWrites = false;
    g_cv.notify_all();
}

long long freeBytes()
{
    std::lock_guard lock(g_mutex);
    return g_faults.freeBytes;
}

// Meant for use while a limit is set: added to the -1 that stands for no limit, 100 would give a
// limit of 99.
void addFreeBytes(long long bytes)
{
    std::lock_guard lock(g_mutex);
    g_faults.freeBytes += bytes;
}

// Blocks until a matching write arrives, so that write must come from another thread. Returns at
// once if one is already held.
void waitForHeldWrite()
{
    std::unique_lock lock(g_mutex);
    g_cv.wait(lock, [] { return g_holding; });
}

} // namespace pm::test
