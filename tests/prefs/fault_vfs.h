// A sqlite3 VFS for tests that forwards to the default one and fails writes or WAL-index mapping on
// demand, the way a full or failing disk does.
#pragma once

#include <atomic>

namespace prefs_test {

struct DiskFaults {
  // Non-zero: every file write fails with this sqlite3 result code (SQLITE_FULL,
  // SQLITE_IOERR_WRITE).
  std::atomic<int> writeError{0};
  // Non-zero: mapping the WAL index fails with this code (a full disk cannot grow the -shm file).
  std::atomic<int> shmError{0};

  void Clear() {
    writeError = 0;
    shmError = 0;
  }
};

// Registers the VFS on first use and returns its name; the faults apply to every file it opens.
const char* FaultVfsName();
DiskFaults& Faults();

}  // namespace prefs_test
