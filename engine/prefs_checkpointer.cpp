// The background checkpointer: its thread, the pin that bounds checkpoints, and starting the WAL
// over while the writer is quiet.
#include "engine/prefs_checkpointer.h"

#ifndef __EMSCRIPTEN__

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

#include "engine/log.h"

namespace eng {
namespace {

// This thread waits for the writer's lock as long as a write of the writer can take.
constexpr int kCheckpointBusyTimeoutMs = 200;
// Beyond this size a WAL that starts over is cut back, so that a burst of writes does not keep its
// disk space for ever.
constexpr const char* kWalSizeLimit = "PRAGMA journal_size_limit=4194304";

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t Nanoseconds(std::chrono::milliseconds ms) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(ms).count();
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int OnOwnCommit(void* frames, sqlite3*, const char*, int walFrames) {
  static_cast<std::atomic<int>*>(frames)->store(walFrames);
  return SQLITE_OK;
}

}  // namespace

int BumpUserVersion(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  int version = 0;
  int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
  if (rc == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) version = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  const bool own = sqlite3_get_autocommit(db);
  if (own && rc == SQLITE_OK) rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    char* sql = sqlite3_mprintf("PRAGMA user_version=%d", (version + 1) & 0x3fffffff);
    rc = Exec(db, sql);
    sqlite3_free(sql);
  }
  if (own && rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  return rc;
}

WalCheckpointer::WalCheckpointer(const std::filesystem::path& path, const std::string& vfs,
                                 CheckpointerOptions options)
    : path_(path), vfs_(vfs), options_(options) {
  lastCommitNs_ = NowNs();
  if (Open(db_, false) && Open(pin_, true)) {
    thread_ = std::thread([this] { Run(); });
  }
}

WalCheckpointer::~WalCheckpointer() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  EndPin();
  sqlite3_close_v2(pin_);
  sqlite3_close_v2(db_);
}

bool WalCheckpointer::Open(sqlite3*& db, bool pin) {
  const int rc = sqlite3_open_v2(path_.string().c_str(), &db, SQLITE_OPEN_READWRITE,
                                 vfs_.empty() ? nullptr : vfs_.c_str());
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    // The writer's connection closes last and folds the WAL in then.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (pin) return true;
    sqlite3_busy_timeout(db, kCheckpointBusyTimeoutMs);
    sqlite3_wal_autocheckpoint(db, 0);
    sqlite3_wal_hook(db, OnOwnCommit, &walFrames_);
    // A checkpoint syncs the WAL before it copies and the file once it has copied it all.
    if (Exec(db, "PRAGMA synchronous=NORMAL") == SQLITE_OK && Exec(db, kWalSizeLimit) == SQLITE_OK)
      return true;
  }
  Report("could not open a second connection", rc == SQLITE_OK ? sqlite3_errcode(db) : rc);
  return false;
}

void WalCheckpointer::Committed(int walFrames) {
  walFrames_.store(walFrames);
  lastCommitNs_.store(NowNs());
  // No lock here: this thread's mutex may be held by a thread the scheduler has just put aside.
  // One wake-up per piece of work; the waits for a quiet spell run on their own timers.
  if ((CheckpointDue(walFrames) || walFrames >= options_.restartFrames) &&
      !wakeSent_.exchange(true))
    wake_.notify_one();
}

void WalCheckpointer::Run() {
  // At least a millisecond between two tries at starting the WAL over, and as long as the quiet
  // spell it waits for: each try commits a frame and syncs.
  const int64_t restartIdleNs =
      std::max<int64_t>(1'000'000, Nanoseconds(options_.idleBeforeRestart));
  const int64_t checkpointIdleNs = Nanoseconds(options_.idleBeforeCheckpoint);
  int64_t lastTry = 0;
  MovePin();
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const int frames = walFrames_.load();
    const int64_t now = NowNs(), lastCommit = lastCommitNs_.load();
    const int64_t restartIn = std::max(lastCommit, lastTry) + restartIdleNs - now;
    const int64_t checkpointIn =
        CheckpointOverdue(frames) ? 0 : lastCommit + checkpointIdleNs - now;
    const bool restart = frames >= options_.restartFrames;
    const bool checkpoint = CheckpointDue(frames);
    if (restart && restartIn <= 0) {
      lock.unlock();
      lastTry = now;
      Restart();
      lock.lock();
      wakeSent_ = false;
    } else if (checkpoint && checkpointIn <= 0) {
      lock.unlock();
      // Should the checkpoint fail, the next try waits for as many new frames again.
      checkpointedFrames_.store(frames);
      if (MovePin()) Checkpoint();
      lock.lock();
      wakeSent_ = false;
    } else if (restart || checkpoint) {
      const int64_t wait =
          std::min(restart ? restartIn : INT64_MAX, checkpoint ? checkpointIn : INT64_MAX);
      wake_.wait_for(lock, std::chrono::nanoseconds(wait), [this] { return stop_; });
    } else {
      // Nothing to do: the writer's next commit that brings work wakes this thread.
      wakeSent_ = false;
      if (CheckpointDue(walFrames_.load()) || walFrames_.load() >= options_.restartFrames) continue;
      wake_.wait(lock, [this] { return stop_ || wakeSent_.load(); });
    }
  }
}

// A WAL shorter than at the last checkpoint was started over by another process.
bool WalCheckpointer::CheckpointDue(int walFrames) const {
  const int checkpointed = checkpointedFrames_.load();
  return walFrames < checkpointed || walFrames - checkpointed >= options_.checkpointFrames;
}

bool WalCheckpointer::CheckpointOverdue(int walFrames) const {
  const int checkpointed = checkpointedFrames_.load();
  return walFrames < checkpointed ||
         walFrames - checkpointed >= options_.checkpointFrames * kBusyCheckpoints;
}

bool WalCheckpointer::MovePin() {
  if (!BumpVersion()) return false;
  // No checkpoint ran since this thread's commit, so the WAL holds a frame not folded in yet and
  // the new read transaction reads through it.
  EndPin();
  return BeginPin();
}

bool WalCheckpointer::BeginPin() {
  const int rc = Exec(pin_, "BEGIN; SELECT 1 FROM sqlite_schema LIMIT 1");
  pinned_ = rc == SQLITE_OK;
  if (!pinned_) {
    if (!sqlite3_get_autocommit(pin_)) Exec(pin_, "ROLLBACK");
    Report("could not hold the WAL", rc);
  }
  return pinned_;
}

void WalCheckpointer::EndPin() {
  if (pinned_) Exec(pin_, "COMMIT");
  pinned_ = false;
}

bool WalCheckpointer::Checkpoint() {
  int frames = -1, copied = -1;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
  if (rc != SQLITE_OK) {
    if ((rc & 0xff) != SQLITE_BUSY) Report("could not fold the WAL in", rc);
    return false;
  }
  checkpointedFrames_.store(frames);
  return frames > 0 && copied == frames;
}

bool WalCheckpointer::Restart() {
  if (!MovePin() || !Checkpoint()) return false;
  // Not waiting for the lock: a writer that holds it is not quiet any more.
  sqlite3_busy_timeout(db_, 0);
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  sqlite3_busy_timeout(db_, kCheckpointBusyTimeoutMs);
  if (rc != SQLITE_OK) return false;
  // Holding the write lock: no frame can come in, and with the pin released the commit below
  // starts the WAL over (syncing its header here, on this thread).
  EndPin();
  rc = BumpUserVersion(db_);
  if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    Report("could not start the WAL over", rc);
  }
  checkpointedFrames_.store(0);
  // Right after a commit of this thread: the pin reads through the WAL again.
  BeginPin();
  return rc == SQLITE_OK;
}

bool WalCheckpointer::BumpVersion() {
  const int rc = BumpUserVersion(db_);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) Report("could not write", rc);
  return rc == SQLITE_OK;
}

// This thread reports one problem per store: the writer's thread reports its own write errors.
void WalCheckpointer::Report(const char* what, int rc) {
  if (reported_) return;
  reported_ = true;
  log::Warn("preference database " + path_.string() + ": the background checkpointer " + what +
            ": " + sqlite3_errstr(rc) + " (" + std::to_string(rc) + ")");
}

}  // namespace eng

#endif  // __EMSCRIPTEN__
