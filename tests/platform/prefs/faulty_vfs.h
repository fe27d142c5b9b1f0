// A wrapping SQLite VFS for the store's tests: it fails chosen operations on chosen files as
// a full disk, an I/O error or a read-only file system would, and can hold writes until
// released, the way SQLite's own tests inject faults.
#pragma once

#include <string>

namespace pm::test {

struct VfsFaults
{
    std::string suffix = "";     // only files whose name ends so ("" = every file)
    int writeError = 0;          // xWrite, xTruncate and xSync fail with this (SQLITE_FULL, ...)
    int writesBeforeFailure = 0; // writes that still succeed first
    int openError = 0;           // xOpen of a matching file fails with this
    bool readOnly = false;       // matching files open read-only; new ones cannot be made
    bool holdWrites = false;     // writes wait until released
    // A disk that fills: matching files together may grow by at most this many bytes from
    // when the faults are set (a write past that fails with SQLITE_FULL); a truncate or a
    // delete gives its bytes back, as on a real file system. Negative = no limit.
    long long freeBytes = -1;
};

// Registers the wrapper as SQLite's default (once) and sets the faults; clearFaults()
// makes it pass everything through again.
void setFaults(const VfsFaults& faults);
void clearFaults();
// Lets held writes go on.
void releaseWrites();
// Waits until a write is being held.
void waitForHeldWrite();
// The free bytes left on the disk that fills (see VfsFaults::freeBytes); adding to it
// frees space, as when the player deletes something.
long long freeBytes();
void addFreeBytes(long long bytes);

// Clears the faults when a test ends, even when it fails.
struct FaultScope
{
    explicit FaultScope(const VfsFaults& faults) { setFaults(faults); }
    ~FaultScope() { clearFaults(); }
};

} // namespace pm::test
