// A sqlite3 VFS for tests that forwards to the default one and fails writes or WAL-index mapping on
// demand, the way a full or failing disk does, and counts the syncs made on one thread.
#pragma once

#include <atomic>
#include <thread>

namespace prefs_test {

struct DiskFaults {
  // Non-zero: every file write fails with this sqlite3 result code (SQLITE_FULL,
  // SQLITE_IOERR_WRITE).
  std::atomic<int> writeError{0};
  // Non-zero: mapping the WAL index fails with this code (a full disk cannot grow the -shm file).
  std::atomic<int> shmError{0};

  // Syncs of any file, counted apart for the watched thread (none while it is the default id).
  std::atomic<std::thread::id> watchedThread{};
  std::atomic<int> watchedThreadSyncs{0};
  std::atomic<int> otherSyncs{0};

  void Clear() {
    writeError = 0;
    shmError = 0;
  }
};

// Registers the VFS on first use and returns its name; the faults apply to every file it opens.
const char* FaultVfsName();
DiskFaults& Faults();

}  // namespace prefs_test
