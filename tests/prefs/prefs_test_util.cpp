// Helpers of the preference-store tests.
#include "tests/prefs/prefs_test_util.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace prefs_test {

// Gives the tests a folder of their own and direct access to a database file, past the store's
// code. Each database helper opens its own connection, does one job and closes it before
// returning. They report trouble differently: IntegrityCheck returns it as text, RawRows throws
// and RawExec returns SQLite's code. The byte helpers read, replace or flip file contents without
// SQLite. A TempDir deletes its folder when it goes out of scope, so declare it before the stores
// that work inside it.
TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name only after this
  // call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<fs::path> FilesContaining(const fs::path& dir, std::string_view part) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(part) != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  // Directory iteration has no set order; sorting makes results comparable between runs.
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<fs::path> AsideDatabases(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const fs::path& p : FilesContaining(dir, ".damaged-")) {
    const std::string name = p.string();
    // One damaged database can leave three files whose names share the mark, so only the main one
    // is counted.
    if (!name.ends_with("-wal") && !name.ends_with("-shm")) found.push_back(p);
  }
  return found;
}

namespace {

sqlite3* OpenReadOnly(const fs::path& db) {
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(db.string().c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails, and it must be closed as well.
    sqlite3_close_v2(conn);
    return nullptr;
  }
  return conn;
}

}  // namespace

std::string IntegrityCheck(const fs::path& db) {
  sqlite3* conn = OpenReadOnly(db);
  if (!conn) return "cannot open";
  sqlite3_stmt* s = nullptr;
  std::string result;
  // Opening reads little of the file, so one that is not a database may fail only here; its error
  // text then becomes the result.
  if (sqlite3_prepare_v2(conn, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) {
    result = sqlite3_errmsg(conn);
  } else {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      if (!result.empty()) result += "; ";
      result += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    if (rc != SQLITE_DONE) result += std::string(" error: ") + sqlite3_errmsg(conn);
  }
  sqlite3_finalize(s);
  sqlite3_close_v2(conn);
  return result;
}

std::map<std::string, eng::PrefValue> RawRows(const fs::path& db) {
  std::map<std::string, eng::PrefValue> rows;
  sqlite3* conn = OpenReadOnly(db);
  if (!conn) throw std::runtime_error("cannot open " + db.string());
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(conn, "SELECT key, type, value FROM prefs", -1, &s, nullptr) !=
      SQLITE_OK) {
    const std::string error = sqlite3_errmsg(conn);
    sqlite3_close_v2(conn);
    throw std::runtime_error(error);
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    // The explicit byte length keeps a key whole even if it holds a zero byte.
    const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_int(s, 1)) {
      case 0:
        rows[key] = static_cast<int32_t>(sqlite3_column_int64(s, 2));
        break;
      case 1:
        rows[key] = static_cast<float>(sqlite3_column_double(s, 2));
        break;
      // Type codes other than 0 and 1 are read as text.
      default:
        rows[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                                static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
  }
  sqlite3_finalize(s);
  sqlite3_close_v2(conn);
  return rows;
}

int RawExec(const fs::path& db, const std::string& sql) {
  sqlite3* conn = nullptr;
  // Without SQLITE_OPEN_CREATE, a missing file gives an error code instead of a new empty
  // database.
  int rc = sqlite3_open_v2(db.string().c_str(), &conn, SQLITE_OPEN_READWRITE, nullptr);
  // The store's checkpointer may hold the file for a moment: wait for it as any other program
  // would.
  if (rc == SQLITE_OK) sqlite3_busy_timeout(conn, 5000);
  if (rc == SQLITE_OK) rc = sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close_v2(conn);
  return rc;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened yields an empty string.
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FlipBit(const fs::path& p, uintmax_t offset, int bit) {
  std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
  f.seekg(static_cast<std::streamoff>(offset));
  char c = 0;
  f.get(c);
  c = static_cast<char>(c ^ (1 << bit));
  // Reading moved the position on by one; seeking back overwrites the same byte, and a file stream
  // needs a seek between a read and a write.
  f.seekp(static_cast<std::streamoff>(offset));
  f.put(c);
}

std::string Show(const eng::PrefValue& v) {
  return std::visit(
      [](const auto& x) {
        std::ostringstream out;
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) {
          // Long strings are cut to 40 characters, so a 20000-character value does not flood a
          // failure message.
          out << '"' << x.substr(0, 40) << (x.size() > 40 ? "..." : "") << '"';
        } else if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>) {
          out << x << 'f';
        } else {
          out << x;
        }
        return out.str();
      },
      v);
}

}  // namespace prefs_test
