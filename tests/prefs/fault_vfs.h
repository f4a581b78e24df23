// A sqlite3 VFS for tests that forwards to the default one and fails writes or WAL-index mapping on
// demand, the way a full or failing disk does, and counts the syncs made on one thread.
#pragma once

#include <atomic>
#include <thread>

namespace prefs_test {

struct DiskFaults {
  // Non-zero: file writes fail with this sqlite3 result code (SQLITE_FULL, SQLITE_IOERR_WRITE),
  // every one of them unless writesBeforeError holds some back.
  std::atomic<int> writeError{0};
  // Non-zero: mapping the WAL index fails with this code (a full disk cannot grow the -shm file).
  std::atomic<int> shmError{0};
  // The file writes still to go before every later one fails with writeError; -1 for none.
  std::atomic<int> writesBeforeError{-1};

  // Syncs of any file, counted apart for the watched thread (none while it is the default id).
  std::atomic<std::thread::id> watchedThread{};
  std::atomic<int> watchedThreadSyncs{0};
  std::atomic<int> otherSyncs{0};

  // From the n-th file write on (n >= 1), writes fail with rc.
  void FailFromWrite(int n, int rc) {
    writesBeforeError = n - 1;
    writeError = rc;
  }
  void Clear() {
    writeError = 0;
    shmError = 0;
    writesBeforeError = -1;
  }
};

// Registers the VFS on first use and returns its name; the faults apply to every file it opens.
const char* FaultVfsName();
DiskFaults& Faults();

}  // namespace prefs_test
