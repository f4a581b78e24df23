// The SQLite preference store: schema and row checksums, write-through with retries, damage
// detection and recovery from the last good copy.
#include "engine/prefs_sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/log.h"

// Durability: the database runs in WAL mode with synchronous=NORMAL, so a commit appends to the WAL
// without an fsync. A killed process loses nothing that was committed, because the committed frames
// already sit in the OS page cache; only a power loss or an OS crash can drop the last few
// transactions, and even then the WAL's frame checksums keep the file consistent. The fsyncs that
// remain (a checkpoint's, and the new header's when the WAL starts over) run natively on the
// checkpointer's thread, never inside a write.

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value,"
    " crc INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value, crc) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE SET"
    " type = excluded.type, value = excluded.value, crc = excluded.crc";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, type, value, crc FROM prefs";
// Damaged databases set aside are kept for a look, not for ever: the newest few stay.
constexpr size_t kDamagedCopiesKept = 3;
// A write waits this long for a lock held by another process (a second instance of the game).
constexpr int kBusyTimeoutMs = 50;
// The stored type code is the index of the value's alternative in PrefValue.
constexpr int64_t kTypeInt = 0, kTypeFloat = 1, kTypeString = 2;
constexpr uint32_t kCanonicalNan = 0x7fc00000u;

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

uint32_t Crc(uint32_t crc, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ p[i]) & 0xffu] ^ (crc >> 8);
  return crc;
}

uint32_t CrcLittleEndian(uint32_t crc, uint32_t v) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16),
                                  static_cast<unsigned char>(v >> 24)};
  return Crc(crc, bytes, sizeof bytes);
}

// memcpy rather than std::bit_cast, which the WebAssembly standard library lacks.
uint32_t FloatBits(float f) {
  if (std::isnan(f)) return kCanonicalNan;
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Each row carries a CRC-32 of its key, type and value: SQLite's own checks see broken pages but
// not a flipped bit inside a value, and a value that silently changed must not be read as the
// truth.
uint32_t Checksum(std::string_view key, const PrefValue& value) {
  uint32_t crc = CrcLittleEndian(0xffffffffu, static_cast<uint32_t>(key.size()));
  crc = Crc(crc, key.data(), key.size());
  crc = CrcLittleEndian(crc, static_cast<uint32_t>(value.index()));
  if (const auto* i = std::get_if<int32_t>(&value)) {
    crc = CrcLittleEndian(crc, static_cast<uint32_t>(*i));
  } else if (const auto* f = std::get_if<float>(&value)) {
    crc = CrcLittleEndian(crc, FloatBits(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    crc = Crc(crc, s.data(), s.size());
  }
  return ~crc;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) return FloatBits(*f) == FloatBits(std::get<float>(b));
  return a == b;
}

std::string ColumnText(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col)))
              : std::string();
}

// The value of the current row, or nothing when the row is not one this store wrote.
std::optional<PrefValue> DecodeRow(sqlite3_stmt* s, std::string& key) {
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER ||
      sqlite3_column_type(s, 3) != SQLITE_INTEGER) {
    return std::nullopt;
  }
  key = ColumnText(s, 0);
  const int valueType = sqlite3_column_type(s, 2);
  PrefValue value;
  switch (sqlite3_column_int64(s, 1)) {
    case kTypeInt: {
      const int64_t v = sqlite3_column_int64(s, 2);
      if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
          v > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
      }
      value = static_cast<int32_t>(v);
      break;
    }
    case kTypeFloat: {
      // SQLite turns a NaN into NULL, so NULL is how a NaN comes back.
      if (valueType == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();
        break;
      }
      const double d = sqlite3_column_double(s, 2);
      const auto f = static_cast<float>(d);
      if (valueType != SQLITE_FLOAT || static_cast<double>(f) != d) return std::nullopt;
      value = f;
      break;
    }
    case kTypeString:
      if (valueType != SQLITE_TEXT) return std::nullopt;
      value = ColumnText(s, 2);
      break;
    default:
      return std::nullopt;
  }
  const int64_t crc = sqlite3_column_int64(s, 3);
  if (crc != static_cast<int64_t>(Checksum(key, value))) return std::nullopt;
  return value;
}

// Errors that mean the file itself is broken, as opposed to a disk that is full, locked or failing.
bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // our fixed statements fail this way only when the schema is not ours
      return true;
    default:
      return false;
  }
}

std::string ErrorText(int rc) {
  return std::string(sqlite3_errstr(rc)) + " (" + std::to_string(rc) + ")";
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  return fs::path(p.native() + std::string(suffix));
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

void RemoveDatabaseFiles(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
  fs::remove(WithSuffix(p, "-wal"), ec);
  fs::remove(WithSuffix(p, "-shm"), ec);
}

// Removes all but the newest kDamagedCopiesKept damaged databases set aside next to db, each with
// its -wal and -shm. Their names end in "<UTC stamp>-<n>", newest by stamp, then by n.
void PruneDamagedCopies(const fs::path& db) {
  const std::string prefix = db.filename().string() + ".damaged-";
  std::vector<std::tuple<std::string, unsigned long, fs::path>> copies;
  std::error_code ec;
  const fs::path dir = db.has_parent_path() ? db.parent_path() : fs::path(".");
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || name.ends_with("-wal") || name.ends_with("-shm")) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t cut = rest.rfind('-');
    unsigned long n = 0;
    if (cut == std::string::npos ||
        std::from_chars(rest.data() + cut + 1, rest.data() + rest.size(), n).ec != std::errc{}) {
      continue;
    }
    copies.emplace_back(rest.substr(0, cut), n, entry.path());
  }
  if (copies.size() <= kDamagedCopiesKept) return;
  std::sort(copies.begin(), copies.end(), std::greater<>());
  for (size_t i = kDamagedCopiesKept; i < copies.size(); ++i)
    RemoveDatabaseFiles(std::get<2>(copies[i]));
}

// Flushes a finished copy to the disk before it is renamed over the previous one.
void SyncFile(const fs::path& p) {
#if __has_include(<unistd.h>)
  const int fd = ::open(p.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  (void)p;
#endif
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  gmtime_s(&tm, &now);
#else
  gmtime_r(&now, &tm);
#endif
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// A read-only URI that reads the file as it lies, without creating a WAL index next to it.
std::string ImmutableUri(const fs::path& p) {
  std::string uri = "file:";
  for (const unsigned char c : p.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?immutable=1";
}

#ifndef __EMSCRIPTEN__
// The checkpointer holds the write lock for microseconds, or for one sync of the WAL's header when
// it starts the WAL over: a write polls finely rather than sleeping SQLite's first whole
// millisecond, and waits for another process as long as kBusyTimeoutMs.
int WaitForLock(void*, int attempt) {
  constexpr int kFinePolls = 200;
  if (attempt < kFinePolls) {
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    return 1;
  }
  if (attempt >= kFinePolls + kBusyTimeoutMs) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}
#endif

// Runs sql to its end; *firstText receives the first column of the first row.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (first && firstText) *firstText = ColumnText(s, 0);
    first = false;
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite writes whole pages, so a file that ends inside a page was cut short; its check does not
// see that, and the cut page would read as zeros.
bool CutShort(sqlite3* db) {
  const char* file = sqlite3_db_filename(db, "main");
  std::string pageSize;
  if (!file || !*file || Run(db, "PRAGMA page_size", &pageSize) != SQLITE_OK) return false;
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  const uintmax_t page = std::strtoull(pageSize.c_str(), nullptr, 10);
  return !ec && page > 0 && size % page != 0;
}

// A row that fails its check is one damaged value, not a damaged file: its key reads as its
// default until the next write of the key replaces the row. Reported once per key.
void ReportDamagedRow(sqlite3* db, sqlite3_stmt* s) {
  const char* file = sqlite3_db_filename(db, "main");
  const std::string where = file && *file ? file : "preference database";
  const std::string key = sqlite3_column_type(s, 0) == SQLITE_TEXT ? ColumnText(s, 0) : "";
  log::WarnOnce("prefs-row:" + where + ":" + key,
                key.empty() ? where + ": a row with a damaged key was skipped"
                            : where + ": the stored value of " + key +
                                  " is damaged; it reads as its default until written again");
}

// Checks the file's structure and loads every row. Only a file that fails SQLite's own check is
// damaged as a whole; a row this store did not write is skipped.
int ReadRows(sqlite3* db, MemoryPreferenceStore::Entries& rows, bool& damaged) {
  damaged = false;
  rows.clear();
  std::string check;
  int rc = Run(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return rc;
  if (check != "ok" || CutShort(db)) {
    damaged = true;
    return SQLITE_OK;
  }
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db, kSelectAll, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  std::string key;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::optional<PrefValue> value = DecodeRow(s, key);
    if (value) {
      rows.insert_or_assign(key, std::move(*value));
    } else {
      ReportDamagedRow(db, s);
    }
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path dbPath, SqliteStoreOptions options)
    : path_(std::move(dbPath)), options_(std::move(options)) {
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  Connect();
  // A file opened read-only was read in full already; one that cannot be opened is read as it lies.
  if (!db_ && !cacheAuthoritative_) LoadSnapshot();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // No rebuilding on the way out: one last attempt, then what is left is reported.
  recovering_ = true;
  FlushPending();
  if (!pending_.empty()) {
    log::Warn("preference store " + path_.string() + ": " + std::to_string(pending_.size()) +
              " writes could not be saved");
  }
  Close();
}

fs::path SqlitePreferenceStore::BackupPath() const {
  return WithSuffix(path_, ".bak");
}

std::chrono::steady_clock::time_point SqlitePreferenceStore::Now() const {
  return options_.now ? options_.now() : std::chrono::steady_clock::now();
}

void SqlitePreferenceStore::Write(std::string_view key, Change change) {
  if (change) {
    cache_.Put(key, *change);
  } else {
    cache_.DeleteKey(key);
  }
  if (inTransaction_) transactionKeys_.emplace_back(key);
  auto it = pending_.find(key);
  if (db_ && transactionRc_ == SQLITE_OK) {
    const int rc = WriteRow(key, change);
    if (rc == SQLITE_OK) {
      if (it != pending_.end()) pending_.erase(it);
      // The disk takes writes again: whatever waited goes now.
      FlushPending();
      return;
    }
    pending_.insert_or_assign(std::string(key), std::move(change));
    // A failed statement ends the transaction; its other writes are taken up once it is over.
    if (inTransaction_) {
      transactionRc_ = rc;
      return;
    }
    OnWriteFailed(rc);
    return;
  }
  if (it != pending_.end()) {
    it->second = std::move(change);
  } else {
    pending_.emplace(std::string(key), std::move(change));
  }
}

void SqlitePreferenceStore::Transaction(const std::function<void()>& writes) {
  if (inTransaction_ || !db_ ||
      sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    writes();
    return;
  }
  inTransaction_ = true;
  transactionRc_ = SQLITE_OK;
  transactionKeys_.clear();
  writes();
  inTransaction_ = false;
  int rc = transactionRc_;
  transactionRc_ = SQLITE_OK;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Nothing of the transaction reached the file: every key it wrote waits, with its value now.
  for (const std::string& key : transactionKeys_) pending_.insert_or_assign(key, cache_.Get(key));
  OnWriteFailed(rc);
}

void SqlitePreferenceStore::RetryPending() {
  if (db_ && pending_.empty()) return;
  const auto now = Now();
  if (lastAttempt_ && now - *lastAttempt_ < options_.retryInterval) return;
  lastAttempt_ = now;
  if (db_) {
    FlushPending();
  } else {
    Connect();
  }
}

void SqlitePreferenceStore::OnPause() {
  if (!db_) {
    Connect();  // keeps the last good copy itself when it succeeds
    return;
  }
  FlushPending();
  // The checkpoint below needs the WAL to itself.
  StopCheckpoints();
  // The WAL grows with every write until a checkpoint empties it; the pause is a quiet moment to
  // fold it into the file and cut it back to nothing.
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
    log::WarnOnce("prefs-checkpoint:" + path_.string(),
                  "could not fold the preference database's WAL in: " + ErrorText(rc));
  }
  Backup();
  StartCheckpoints();
}

void SqlitePreferenceStore::Connect() {
  Rows rows;
  if (!OpenHealthy(rows)) {
    Close();
    lastAttempt_ = Now();
    log::WarnOnce("prefs-offline:" + path_.string(),
                  "preference database " + path_.string() +
                      " cannot be opened now; values are kept in memory and saved when it can");
    return;
  }
  if (cacheAuthoritative_) {
    // The cache holds every write of this run: the reopened file is brought in line with it.
    for (const auto& [key, value] : rows) {
      std::optional<PrefValue> cached = cache_.Get(key);
      if (!cached || !SameValue(*cached, value)) pending_.insert_or_assign(key, std::move(cached));
    }
    for (const auto& [key, value] : cache_.entries()) {
      if (!rows.contains(key)) pending_.insert_or_assign(key, value);
    }
  } else {
    // First contact with the file: it holds the truth, overlaid with what was written meanwhile.
    cache_.Clear();
    for (auto& [key, value] : rows) cache_.Put(key, std::move(value));
    for (const auto& [key, change] : pending_) {
      if (change) {
        cache_.Put(key, *change);
      } else {
        cache_.DeleteKey(key);
      }
    }
    cacheAuthoritative_ = true;
  }
  // A folder or disk that takes no writes still lets SQLite open the file, read-only: its rows
  // (with the WAL's) are the truth, but writes wait until a later attempt opens it for writing.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    Close();
    lastAttempt_ = Now();
    log::WarnOnce("prefs-readonly:" + path_.string(),
                  "preference database " + path_.string() +
                      " is read-only now; values are kept in memory and saved when it can");
    return;
  }
  Backup();
  FlushPending();
  StartCheckpoints();
}

void SqlitePreferenceStore::StartCheckpoints() {
#ifndef __EMSCRIPTEN__
  StopCheckpoints();
  if (!db_) return;
  sqlite3_wal_autocheckpoint(db_, 0);
  // The checkpointer needs a frame in the WAL that is not folded in yet; writing it here also
  // syncs a new WAL's header now, at the start or the pause, rather than in the first write.
  if (BumpUserVersion(db_) == SQLITE_OK) {
    checkpointer_ = std::make_unique<WalCheckpointer>(path_, options_.vfs, options_.checkpoints);
    if (checkpointer_->running()) {
      sqlite3_wal_hook(
          db_,
          [](void* checkpointer, sqlite3*, const char*, int walFrames) {
            static_cast<WalCheckpointer*>(checkpointer)->Committed(walFrames);
            return SQLITE_OK;
          },
          checkpointer_.get());
      return;
    }
    checkpointer_.reset();
  }
  // Without the thread, SQLite checkpoints here as it does by itself.
  constexpr int kAutoCheckpointFrames = 1000;
  sqlite3_wal_autocheckpoint(db_, kAutoCheckpointFrames);
#endif
}

void SqlitePreferenceStore::StopCheckpoints() {
#ifndef __EMSCRIPTEN__
  if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
  checkpointer_.reset();
#endif
}

bool SqlitePreferenceStore::OpenHealthy(Rows& rows) {
  const bool haveBackup = Exists(BackupPath());
  if (!Exists(path_)) {
    // A missing file comes back from the last good copy. When the copy cannot be put in place now,
    // the store waits: a new empty file would soon replace the copy that holds the player's data.
    if (haveBackup) {
      if (!RestoreBackup()) return false;
      if (!recovering_) {
        log::WarnOnce(
            "prefs-restored:" + path_.string(),
            "preference database " + path_.string() + " was missing; restored the last good copy");
      }
    } else if (!CreateFresh()) {
      return false;
    }
  }
  const fs::path wal = WithSuffix(path_, "-wal"), shm = WithSuffix(path_, "-shm");
  const bool hadWal = Exists(wal), hadShm = Exists(shm);
  Outcome outcome = OpenFile(rows);
  if (outcome != Outcome::Damaged) return outcome == Outcome::Ok;

  Close();
  // Only what was found goes aside; companions that reading the file created are dropped.
  std::error_code ec;
  if (!hadWal) fs::remove(wal, ec);
  if (!hadShm) fs::remove(shm, ec);
  const std::string logKey = "prefs-damaged:" + path_.string();
  std::string what = "preference database " + path_.string() + " was damaged";
  std::string aside;
  if (!MoveAside(aside)) {
    log::WarnOnce(logKey, what + " and cannot be moved aside");
    return false;
  }
  what += "; kept it aside as " + aside;
  if (haveBackup) {
    if (!RestoreBackup()) {
      log::WarnOnce(logKey, what + "; the last good copy cannot be restored now");
      return false;
    }
    outcome = OpenFile(rows);
    if (outcome == Outcome::Ok) {
      log::WarnOnce(logKey, what + " and restored the last good copy");
      return true;
    }
    Close();
    if (outcome == Outcome::Unavailable) {
      log::WarnOnce(logKey, what + "; the last good copy cannot be opened now");
      return false;
    }
    RemoveDatabaseFiles(path_);  // the copy is damaged too
  }
  outcome = CreateFresh() ? OpenFile(rows) : Outcome::Unavailable;
  log::WarnOnce(logKey, what + (outcome == Outcome::Ok ? " and started from defaults"
                                                       : "; a new file cannot be made now"));
  return outcome == Outcome::Ok;
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::OpenFile(Rows& rows) {
  const auto classify = [](int rc) {
    return IsDamage(rc) ? Outcome::Damaged : Outcome::Unavailable;
  };
  const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
  int rc = sqlite3_open_v2(path_.string().c_str(), &db_, SQLITE_OPEN_READWRITE, vfs);
  if (rc != SQLITE_OK) return classify(rc);
  sqlite3_extended_result_codes(db_, 1);
#ifdef __EMSCRIPTEN__
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
#else
  sqlite3_busy_handler(db_, WaitForLock, nullptr);
#endif
  // Nothing is written before the file has passed its checks, so that a damaged file is kept aside
  // exactly as it was found: no journal-mode change and no checkpoint when it is closed. The
  // store's files are in WAL mode already, and reading them uses their WAL.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool damaged = false;
  if ((rc = ReadRows(db_, rows, damaged)) != SQLITE_OK) return classify(rc);
  if (damaged) return Outcome::Damaged;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if ((rc = Run(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return classify(rc);
  if ((rc = Run(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return classify(rc);
  if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
          SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr)) !=
          SQLITE_OK) {
    return classify(rc);
  }
  return Outcome::Ok;
}

void SqlitePreferenceStore::Close() {
  StopCheckpoints();
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = delete_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// A new database file is built under a temporary name and renamed into place, so that a file at the
// database's path always holds the table: one without it is damaged, not new.
bool SqlitePreferenceStore::CreateFresh() {
  const fs::path tmp = WithSuffix(path_, ".new");
  RemoveDatabaseFiles(tmp);
  sqlite3* db = nullptr;
  const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
  int rc =
      sqlite3_open_v2(tmp.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  // Closing the last connection moves the WAL into the file; a WAL left behind holds the table.
  std::error_code ec;
  if (rc != SQLITE_OK || Exists(WithSuffix(tmp, "-wal"))) {
    RemoveDatabaseFiles(tmp);
    return false;
  }
  std::string aside;
  if ((Exists(WithSuffix(path_, "-wal")) || Exists(WithSuffix(path_, "-shm"))) &&
      !MoveAside(aside)) {
    RemoveDatabaseFiles(tmp);
    return false;
  }
  fs::rename(tmp, path_, ec);
  return !ec;
}

bool SqlitePreferenceStore::RestoreBackup() {
  const fs::path backup = BackupPath();
  if (!Exists(backup)) return false;
  const fs::path tmp = WithSuffix(path_, ".new");
  RemoveDatabaseFiles(tmp);
  std::error_code ec;
  fs::copy_file(backup, tmp, ec);
  if (ec) {
    RemoveDatabaseFiles(tmp);
    return false;
  }
  // A WAL left next to the path belongs to another file and would be replayed onto the copy.
  std::string aside;
  if ((Exists(WithSuffix(path_, "-wal")) || Exists(WithSuffix(path_, "-shm"))) &&
      !MoveAside(aside)) {
    RemoveDatabaseFiles(tmp);
    return false;
  }
  fs::rename(tmp, path_, ec);
  return !ec;
}

bool SqlitePreferenceStore::MoveAside(std::string& asideName) {
  static int counter = 0;
  const std::string stamp = UtcStamp();
  fs::path aside;
  do {
    aside = WithSuffix(path_, ".damaged-" + stamp + "-" + std::to_string(++counter));
  } while (Exists(aside) || Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-shm")));
  asideName = aside.filename().string();
  bool moved = true;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(path_, suffix);
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, WithSuffix(aside, suffix), ec);
    moved = moved && !ec;
  }
  PruneDamagedCopies(path_);
  return moved;
}

// While the database cannot be opened, the game still starts from what the file (or else the last
// good copy) holds, read as it lies on the disk.
void SqlitePreferenceStore::LoadSnapshot() {
  const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
  for (const fs::path& file : {path_, BackupPath()}) {
    if (!Exists(file)) continue;
    sqlite3* db = nullptr;
    Rows rows;
    bool damaged = true;
    int rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
    if (rc == SQLITE_OK) rc = ReadRows(db, rows, damaged);
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK && !damaged) {
      for (auto& [key, value] : rows) cache_.Put(key, std::move(value));
      return;
    }
  }
}

// The last good copy: a consistent snapshot written under a temporary name, flushed, then renamed
// over the previous copy, so that a kill at any moment leaves one whole copy.
void SqlitePreferenceStore::Backup() {
  if (!db_) return;
  const fs::path backup = BackupPath();
  const fs::path tmp = WithSuffix(backup, ".tmp");
  std::error_code ec;
  fs::remove(tmp, ec);
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &s, nullptr);
  const std::string tmpName = tmp.string();
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(s, 1, tmpName.c_str(), static_cast<int>(tmpName.size()), SQLITE_STATIC);
    rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc == SQLITE_OK) {
    SyncFile(tmp);
    fs::rename(tmp, backup, ec);
    if (!ec) return;
  }
  const std::string reason = ec ? ec.message() : ErrorText(rc);
  fs::remove(tmp, ec);
  log::WarnOnce(
      "prefs-backup:" + path_.string(),
      "could not keep a copy of the preference database " + path_.string() + ": " + reason);
}

void SqlitePreferenceStore::FlushPending() {
  while (db_ && !pending_.empty()) {
    auto it = pending_.begin();
    const int rc = WriteRow(it->first, it->second);
    if (rc != SQLITE_OK) {
      if (inTransaction_) {
        transactionRc_ = rc;
      } else {
        OnWriteFailed(rc);
      }
      return;
    }
    // Written inside a transaction, it is undone with it should the transaction fail.
    if (inTransaction_) transactionKeys_.push_back(it->first);
    pending_.erase(it);
  }
}

// One prepared statement, run in its own (automatic) transaction.
int SqlitePreferenceStore::WriteRow(std::string_view key, const Change& change) {
  sqlite3_stmt* s = change ? upsert_ : delete_;
  const char* keyData = key.data() ? key.data() : "";
  sqlite3_bind_text(s, 1, keyData, static_cast<int>(key.size()), SQLITE_STATIC);
  if (change) {
    const PrefValue& value = *change;
    sqlite3_bind_int64(s, 2, static_cast<int64_t>(value.index()));
    if (const auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      if (std::isnan(*f)) {
        sqlite3_bind_null(s, 3);
      } else {
        sqlite3_bind_double(s, 3, *f);
      }
    } else {
      const auto& text = std::get<std::string>(value);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    sqlite3_bind_int64(s, 4, Checksum(key, value));
  }
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc == SQLITE_DONE) return SQLITE_OK;
  // Most errors roll the statement's transaction back by themselves; make sure none stays open.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

void SqlitePreferenceStore::OnWriteFailed(int rc) {
  lastAttempt_ = Now();
  if (IsDamage(rc) && !recovering_) {
    // The file broke while open. The cache holds every value, so the file is kept aside and a
    // rebuilt one is brought in line with the cache.
    recovering_ = true;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    std::string aside;
    if (MoveAside(aside)) {
      log::WarnOnce("prefs-damaged:" + path_.string(),
                    "preference database " + path_.string() + " broke while open (" +
                        ErrorText(rc) + "); kept it aside as " + aside + " and rebuilt it");
    }
    Connect();
    recovering_ = false;
    return;
  }
  ++refusedWrites_;
  // A connection that lost its right to write keeps failing: the next attempt opens the file anew.
  if ((rc & 0xff) == SQLITE_READONLY) Close();
  log::WarnOnce("prefs-write:" + path_.string(),
                "could not write the preference database " + path_.string() + ": " + ErrorText(rc) +
                    "; the values are kept in memory and written later");
}

}  // namespace eng
