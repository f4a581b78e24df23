// The preference store's background checkpointer: folds the WAL into the database file and starts
// the WAL over on a thread of its own, so that no fsync ever falls on the thread that writes.
#pragma once

#ifndef __EMSCRIPTEN__

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

// Commits a change of the database's user_version (a WAL frame that touches no row), in a
// transaction of its own or in the connection's open one; returns the sqlite3 result code.
int BumpUserVersion(sqlite3* db);

struct CheckpointerOptions {
  // A checkpoint runs once the writer has added this many frames to the WAL since the last one
  // and has been quiet for idleBeforeCheckpoint (a game writes a move's values within a frame,
  // and a checkpoint's sync beside a write can still hold that write up inside the kernel), or
  // once it has added kBusyCheckpoints times as many.
  int checkpointFrames = 1000;
  std::chrono::milliseconds idleBeforeCheckpoint{50};
  // The WAL starts over from its beginning once it holds this many frames and the writer has been
  // quiet for idleBeforeRestart. (A writer that is never quiet that long grows the WAL until the
  // store pauses or closes.)
  int restartFrames = 4096;
  std::chrono::milliseconds idleBeforeRestart{500};
};

// The writer's own connection must run with automatic checkpoints off and report every commit
// through Committed(). Two rules keep every fsync off the writer's thread:
//  - only this thread checkpoints, and a checkpoint never reaches past a read transaction held
//    open here (the pin), so the writer never finds the WAL wholly folded in and never starts it
//    over itself (starting over syncs the new WAL header under the write lock);
//  - this thread starts the WAL over, after a checkpoint that folded all of it in, only when the
//    writer has been quiet; a write that comes meanwhile waits for that one header sync.
// The pin is always taken right after a commit of this thread's own, so that it reads through the
// WAL (a reader that finds the WAL empty or wholly folded in pins nothing).
class WalCheckpointer {
 public:
  static constexpr int kBusyCheckpoints = 4;

  // Opens its connections to the database at path (through vfs, when not empty) and starts. The
  // writer's WAL must hold a frame that is not folded in yet (see the store's start).
  WalCheckpointer(const std::filesystem::path& path, const std::string& vfs,
                  CheckpointerOptions options);
  // Stops and closes its connections; a checkpoint under way finishes first.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Whether both connections opened; when not, the store checkpoints as SQLite does by itself.
  bool running() const { return thread_.joinable(); }

  // Called on the writer's thread after each of its commits with the frames the WAL now holds.
  void Committed(int walFrames);

 private:
  void Run();
  // Whether enough frames came for a checkpoint, and whether so many that it runs at once.
  bool CheckpointDue(int walFrames) const;
  bool CheckpointOverdue(int walFrames) const;
  bool Open(sqlite3*& db, bool pin);
  // Commits a change of this thread's own (the database's user_version), then moves the pin to
  // the WAL's end. Returns false when the write lock could not be had.
  bool MovePin();
  bool BeginPin();
  void EndPin();
  // A passive checkpoint up to the pin; true when it folded in the whole WAL.
  bool Checkpoint();
  // Folds in the whole WAL and starts it over; false when the writer came in between.
  bool Restart();
  bool BumpVersion();
  void Report(const char* what, int rc);

  std::filesystem::path path_;
  std::string vfs_;
  CheckpointerOptions options_;
  sqlite3* db_ = nullptr;   // checkpoints and this thread's commits
  sqlite3* pin_ = nullptr;  // the read transaction that bounds checkpoints
  bool pinned_ = false;
  bool reported_ = false;

  std::atomic<int> walFrames_{0};
  std::atomic<int> checkpointedFrames_{0};
  std::atomic<int64_t> lastCommitNs_{0};
  // Set by the writer when it hands over work, cleared here once it is done.
  std::atomic<bool> wakeSent_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace eng

#endif  // __EMSCRIPTEN__
