// The durable preference store: one SQLite database in WAL mode, written through at once, read from
// memory, and healing itself from a last good copy when the file is found damaged. Natively the WAL
// is folded in on a thread of its own, so that a write never waits for the disk.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/prefs_checkpointer.h"
#include "engine/prefs_memory.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

struct SqliteStoreOptions {
  // The sqlite3 VFS every file of the store is opened with; empty for the default one.
  std::string vfs;
  // Least time between two attempts at failed writes (or at reopening an unavailable database).
  std::chrono::milliseconds retryInterval{1000};
  // Time source of that limit; the steady clock when empty.
  std::function<std::chrono::steady_clock::time_point()> now;
#ifndef __EMSCRIPTEN__
  // When the background thread folds the WAL in and starts it over.
  CheckpointerOptions checkpoints;
#endif
};

// Files next to the database "<db>": "<db>-wal" and "<db>-shm" (SQLite's own), "<db>.bak" (the last
// good copy) and "<db>.damaged-<UTC stamp>-<n>" with its own -wal and -shm (a damaged database kept
// aside, never overwritten). A single row that fails its check is a damaged value, not a damaged
// file: it reads as absent and is replaced by the next write of its key.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens or creates the database at dbPath (its folder is created too). Never throws: a database
  // that cannot be opened leaves the store running from memory until it can.
  explicit SqlitePreferenceStore(std::filesystem::path dbPath, SqliteStoreOptions options = {});
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t def) const override {
    return cache_.GetInt(key, def);
  }
  float GetFloat(std::string_view key, float def) const override {
    return cache_.GetFloat(key, def);
  }
  std::string GetString(std::string_view key, std::string_view def) const override {
    return cache_.GetString(key, def);
  }
  void SetInt(std::string_view key, int32_t value) override { Write(key, PrefValue(value)); }
  void SetFloat(std::string_view key, float value) override { Write(key, PrefValue(value)); }
  void SetString(std::string_view key, std::string_view value) override {
    Write(key, PrefValue(std::string(value)));
  }
  bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
  void DeleteKey(std::string_view key) override { Write(key, std::nullopt); }
  std::optional<PrefValue> Get(std::string_view key) const override { return cache_.Get(key); }

  // Runs writes inside one SQLite transaction. Should a write or the commit fail, what the writes
  // changed waits in memory with the other failed writes.
  void Transaction(const std::function<void()>& writes) override;
  // Writes what is pending, then refreshes the last good copy.
  void OnPause() override;
  void RetryPending() override;
  size_t PendingWrites() const override { return pending_.size(); }
  // Only a refused write (or a database that cannot be opened) leaves writes waiting.
  bool SavingFailed() const override { return !pending_.empty(); }
  uint64_t RefusedWrites() const override { return refusedWrites_; }

  // Whether the database file is open (false while it is unavailable and writes wait in memory).
  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path BackupPath() const;

 private:
  enum class Outcome { Ok, Damaged, Unavailable };
  using Rows = MemoryPreferenceStore::Entries;
  // A value to write, or nothing for a deletion.
  using Change = std::optional<PrefValue>;

  void Write(std::string_view key, Change change);
  // Opens the database (recovering it when damaged) and brings it and the cache in line.
  void Connect();
  bool OpenHealthy(Rows& rows);
  Outcome OpenFile(Rows& rows);
  void Close();
  // Natively: hands checkpoints to the background thread, once the WAL holds a frame of this run.
  void StartCheckpoints();
  // Stops the background thread (a checkpoint under way finishes first).
  void StopCheckpoints();
  bool CreateFresh();
  bool RestoreBackup();
  bool MoveAside(std::string& asideName);
  void LoadSnapshot();
  void Backup();
  void FlushPending();
  int WriteRow(std::string_view key, const Change& change);
  void OnWriteFailed(int rc);
  std::chrono::steady_clock::time_point Now() const;

  std::filesystem::path path_;
  SqliteStoreOptions options_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  MemoryPreferenceStore cache_;
  std::map<std::string, Change, std::less<>> pending_;
  // True once the cache holds the store's whole truth (it was loaded from a healthy database); a
  // reopened database is then made to match the cache.
  bool cacheAuthoritative_ = false;
  bool recovering_ = false;
  // Inside Transaction: the keys it wrote, and the error of a write that failed.
  bool inTransaction_ = false;
  int transactionRc_ = 0;
  std::vector<std::string> transactionKeys_;
  std::optional<std::chrono::steady_clock::time_point> lastAttempt_;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<WalCheckpointer> checkpointer_;
#endif
  uint64_t refusedWrites_ = 0;
};

}  // namespace eng
