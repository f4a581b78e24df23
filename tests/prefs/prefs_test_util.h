// Helpers of the preference-store tests: temporary folders, reading database files without the
// store, and damaging files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs.h"

namespace prefs_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Files of dir whose names contain part, sorted.
std::vector<fs::path> FilesContaining(const fs::path& dir, std::string_view part);
// The damaged databases kept aside in dir (their -wal and -shm companions not counted).
std::vector<fs::path> AsideDatabases(const fs::path& dir);
// PRAGMA integrity_check of a database file through a read-only connection: "ok" when sound.
std::string IntegrityCheck(const fs::path& db);
// Every row of a database file, decoded without the store (read-only; a hot WAL stays in place).
std::map<std::string, eng::PrefValue> RawRows(const fs::path& db);
// Runs sql on a read-write connection of its own; returns the sqlite3 result code.
int RawExec(const fs::path& db, const std::string& sql);

std::string ReadFile(const fs::path& p);
void WriteFile(const fs::path& p, std::string_view bytes);
void FlipBit(const fs::path& p, uintmax_t offset, int bit);

// The value for a message: 7, 1.5f or "text".
std::string Show(const eng::PrefValue& v);

}  // namespace prefs_test
