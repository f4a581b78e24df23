// The SQLite store's files: WAL mode, the last good copy, and recovery from damaged, truncated or
// bit-flipped files (kept aside, never overwritten; reported once).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "engine/prefs_sqlite.h"
#include "tests/prefs/prefs_test_util.h"

namespace prefs_test {
namespace {

using eng::PrefValue;
using eng::SqlitePreferenceStore;
using Values = std::map<std::string, PrefValue>;

// Damages a store's files in known ways, opens a store on them and checks which values come back
// and which files are left. The StoreFiles fixture makes the last good copy and the database
// differ, so the values read tell which of the two was used. The parameterized tests apply one
// damage each to the closed files: DamagedFile spoils the file as a whole, DamagedRow a single
// row. Stores are closed by leaving a scope or by reset() wherever a test next needs the files at
// rest. The page size here must match the database's, since cuts and flips are placed by it.
constexpr uintmax_t kPage = 4096;

// What the store reads for every key of the given sets.
Values ReadAll(const eng::PreferenceStore& store, const std::vector<const Values*>& keySets) {
  Values read;
  for (const Values* keys : keySets) {
    for (const auto& entry : *keys) {
      // Keys without a value are left out of the result, so comparing it with an expected map also
      // checks that the other keys are absent.
      if (auto v = store.Get(entry.first)) read[entry.first] = *v;
    }
  }
  return read;
}

// A variant holds one alternative at a time, so no entry is written by more than one of these
// calls.
void WriteAll(eng::PreferenceStore& store, const Values& values) {
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
  }
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A database whose last good copy holds `saved` and whose file holds `current`, closed cleanly.
class StoreFiles : public testing::Test {
 protected:
  // The order makes the two files differ: the pause puts saved_ into the last good copy, and the
  // later writes and the deletion reach only the database. The store closes at the end of this
  // method, so each test starts with files that nobody holds open.
  void SetUp() override {
    SqlitePreferenceStore store(db_);
    WriteAll(store, saved_);
    store.OnPause();
    WriteAll(store, current_);
    store.DeleteKey("deleted since");
  }

  TempDir dir_;
  fs::path db_ = dir_ / "profile.db";
  fs::path bak_ = dir_ / "profile.db.bak";
  // "deleted since" exists only in the copy. Reading it back therefore shows that values came from
  // there and not from the database.
  const Values saved_ = {{"KEY_GOODS_COIN", int32_t{1200}},
                         {"KEY_LOGIN_DAYS", std::string("738000,738001")},
                         {"KEY_SOUND", int32_t{0}},
                         {"volume", 0.75f},
                         {"deleted since", int32_t{5}}};
  // Keys written once only, so that their bytes have one place in the file.
  const Values current_ = {{"KEY_GOODS_COIN", int32_t{1350}},
                           {"KEY_LOGIN_DAYS", std::string("738000,738001,738002")},
                           {"needle-key", std::string("needle-value-0123456789")},
                           {"big", std::string(20000, 'b')}};
  // The database's contents after SetUp: the five saved keys less the deleted one, overlaid with
  // current_. That makes six keys, with KEY_GOODS_COIN at 1350 and KEY_SOUND still 0.
  Values CurrentState() const {
    Values v = saved_;
    v.erase("deleted since");
    for (const auto& [key, value] : current_) v[key] = value;
    return v;
  }
  Values Read(const eng::PreferenceStore& store) const {
    return ReadAll(store, {&saved_, &current_});
  }
};

TEST_F(StoreFiles, WritesGoToAWalAndTheLastGoodCopyFollowsOpenAndPause) {
  EXPECT_FALSE(fs::exists(fs::path(db_.string() + "-wal"))) << "a clean close folds the WAL in";
  // Five rows, "deleted since" among them; closing the store after the later writes must not have
  // refreshed the copy.
  EXPECT_EQ(RawRows(bak_).size(), saved_.size()) << "the copy is the one of the pause";
  {
    SqlitePreferenceStore store(db_);
    EXPECT_EQ(RawRows(bak_), RawRows(db_)) << "opening keeps a copy";
    store.SetInt("after open", 1);
    EXPECT_TRUE(fs::exists(fs::path(db_.string() + "-wal")));
    // RawRows uses a second connection while the store is still open, so it sees the row only if
    // the store has already committed it.
    EXPECT_EQ(RawRows(db_).count("after open"), 1u) << "written at once";
    EXPECT_EQ(RawRows(bak_).count("after open"), 0u);
    store.OnPause();
    EXPECT_EQ(RawRows(bak_).count("after open"), 1u);
  }
  EXPECT_EQ(IntegrityCheck(bak_), "ok");
  EXPECT_TRUE(AsideDatabases(dir_.path()).empty());
  // Neither making the copy nor replacing it may leave temporary files behind.
  EXPECT_TRUE(FilesContaining(dir_.path(), ".tmp").empty());
  EXPECT_TRUE(FilesContaining(dir_.path(), ".new").empty());
}

TEST_F(StoreFiles, CreatesItsFolder) {
  // Neither "a" nor "b" exists yet, so the store has to create both levels.
  const fs::path nested = dir_ / "a" / "b" / "prefs.db";
  {
    SqlitePreferenceStore store(nested);
    store.SetString("k", "v");
    EXPECT_TRUE(store.IsOpen());
  }
  EXPECT_EQ(std::get<std::string>(RawRows(nested).at("k")), "v");
}

TEST_F(StoreFiles, AMissingDatabaseComesBackFromTheLastGoodCopy) {
  fs::remove(db_);
  SqlitePreferenceStore store(db_);
  // The values are those of the pause: "deleted since" is back, and what was written after the
  // pause is gone.
  EXPECT_EQ(Read(store), saved_);
  EXPECT_TRUE(store.IsOpen());
}

// DamageName uses these values as indexes into kBackups, so both lists must keep the same order.
enum class Backup { Good, Missing, Damaged };

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
  // GoogleTest calls this to print a parameter; without it a failure would show the struct's raw
  // bytes.
  friend void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }
};

// Offset of the first occurrence of text in the file.
uintmax_t Find(const fs::path& p, const std::string& text) {
  const size_t at = ReadFile(p).find(text);
  // Throwing here stops a missing text from being passed on as npos, a huge offset, to FlipBit.
  if (at == std::string::npos) throw std::runtime_error(text + " not in file");
  return at;
}

// Each entry must be damage to the whole file, not to one row. SQLite by itself takes a
// zero-length file for a new empty database, yet the store is expected to treat it as damaged.
// Length 60 ends inside the 100-byte header. Flipping bit 0 of the first byte turns the "S" of the
// magic into "R". Offset kPage is where page 2 starts with its type; valid types are 2, 5, 10 and
// 13, and flipping the low bit of any of them gives an invalid one.
const Damage kDamages[] = {
    {"TruncatedToZero", [](const fs::path& p) { fs::resize_file(p, 0); }},
    {"TruncatedInHeader", [](const fs::path& p) { fs::resize_file(p, 60); }},
    {"TruncatedToFirstPage", [](const fs::path& p) { fs::resize_file(p, kPage); }},
    {"LastPageCut", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - kPage); }},
    {"CutMidPage", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 1000); }},
    {"MagicFlipped", [](const fs::path& p) { FlipBit(p, 0, 0); }},
    {"PageTypeFlipped", [](const fs::path& p) { FlipBit(p, kPage, 0); }},
    {"NotADatabase",
     [](const fs::path& p) { WriteFile(p, "these are not the bytes of a database"); }},
};

// Eight damages combined with three states of the copy give 24 cases.
class DamagedFile : public StoreFiles,
                    public testing::WithParamInterface<std::tuple<Damage, Backup>> {};

// Builds names such as "MagicFlipped_GoodCopy"; GoogleTest accepts only letters, digits and
// underscores in them.
std::string DamageName(const testing::TestParamInfo<std::tuple<Damage, Backup>>& info) {
  static const char* const kBackups[] = {"GoodCopy", "NoCopy", "DamagedCopy"};
  return std::string(std::get<0>(info.param).name) + "_" +
         kBackups[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFile,
                         testing::Combine(testing::ValuesIn(kDamages),
                                          testing::Values(Backup::Good, Backup::Missing,
                                                          Backup::Damaged)),
                         DamageName);

TEST_P(DamagedFile, StartsFromTheLastGoodCopyOrDefaultsAndKeepsTheFileAside) {
  const auto& [damage, backup] = GetParam();
  damage.apply(db_);
  if (backup == Backup::Missing) fs::remove(bak_);
  if (backup == Backup::Damaged) FlipBit(bak_, 0, 3);
  // Taken after the damage and before the store opens, to compare with the file set aside.
  const std::string damagedBytes = ReadFile(db_);

  // Only the constructor runs under capture, so the one expected report must come from opening.
  testing::internal::CaptureStderr();
  auto store = std::make_unique<SqlitePreferenceStore>(db_);
  const std::string log = testing::internal::GetCapturedStderr();

  // Without a usable copy the store starts empty, and no value may be salvaged from the damaged
  // file.
  EXPECT_EQ(Read(*store), backup == Backup::Good ? saved_ : Values{});
  EXPECT_EQ(Count(log, "was damaged"), 1u) << log;
  const auto aside = AsideDatabases(dir_.path());
  ASSERT_EQ(aside.size(), 1u);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole database files.
  EXPECT_TRUE(ReadFile(aside[0]) == damagedBytes) << "the file is kept as it was found";

  // The store goes on with a sound file.
  EXPECT_TRUE(store->IsOpen());
  store->SetInt("after recovery", 9);
  // Closes the store first, so that the check and the reopening see the finished file.
  store.reset();
  EXPECT_EQ(IntegrityCheck(db_), "ok");
  SqlitePreferenceStore reopened(db_);
  EXPECT_EQ(reopened.GetInt("after recovery", 0), 9);
  // Still one: the repaired file opens normally and is not set aside in its turn.
  EXPECT_EQ(AsideDatabases(dir_.path()).size(), 1u);
}

// A row that fails its check damages only its own value: the key reads as absent (its default), the
// other keys keep the values last written, and the file stays in place.
struct RowDamage {
  const char* name;
  // The key as the store wrote it, which is the one expected to read as absent.
  const char* key;
  const char* logged;  // the key the log names
  std::function<void(const fs::path&)> apply;
  friend void PrintTo(const RowDamage& d, std::ostream* out) { *out << d.name; }
};

// The first two entries change bytes behind SQLite's back: bit 1 of the "d" in "needle-value"
// makes it "f", and bit 4 of the second "e" in "needle-key" makes it "u", hence "neudle-key" in
// the log. The other three go through SQL and leave the crc out of step with the row, or give it a
// type or value that does not fit. The pages stay well formed in each case, so only a check of the
// row itself can notice.
const RowDamage kRowDamages[] = {
    {"ValueBitFlipped", "needle-key", "needle-key",
     [](const fs::path& p) { FlipBit(p, Find(p, "needle-value") + 3, 1); }},
    {"KeyBitFlipped", "needle-key", "neudle-key",
     [](const fs::path& p) { FlipBit(p, Find(p, "needle-key") + 2, 4); }},
    {"CheckValueChanged", "KEY_LOGIN_DAYS", "KEY_LOGIN_DAYS",
     [](const fs::path& p) {
       ASSERT_EQ(RawExec(p, "UPDATE prefs SET crc = crc + 1 WHERE key = 'KEY_LOGIN_DAYS'"), 0);
     }},
    {"ValueOfTheWrongType", "KEY_SOUND", "KEY_SOUND",
     [](const fs::path& p) {
       ASSERT_EQ(RawExec(p, "UPDATE prefs SET value = 'loud' WHERE key = 'KEY_SOUND'"), 0);
     }},
    {"UnknownTypeCode", "volume", "volume",
     [](const fs::path& p) {
       ASSERT_EQ(RawExec(p, "UPDATE prefs SET type = 7 WHERE key = 'volume'"), 0);
     }},
};

class DamagedRow : public StoreFiles, public testing::WithParamInterface<RowDamage> {};

INSTANTIATE_TEST_SUITE_P(Rows, DamagedRow, testing::ValuesIn(kRowDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedRow, ReadsAsTheDefaultAndLeavesEveryOtherKeyAsLastWritten) {
  const RowDamage& damage = GetParam();
  damage.apply(db_);
  Values expected = CurrentState();
  // Unlike damage to the whole file, this must not bring back the older values of the copy; only
  // the one key goes missing.
  expected.erase(damage.key);

  testing::internal::CaptureStderr();
  auto store = std::make_unique<SqlitePreferenceStore>(db_);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read(*store), expected);
  EXPECT_EQ(Count(log, "damaged"), 1u) << log;
  // The log can name only what the row now holds, so after a flip in the key it is the altered
  // name.
  EXPECT_NE(log.find(damage.logged), std::string::npos) << log;
  EXPECT_TRUE(AsideDatabases(dir_.path()).empty()) << "the file is not set aside";
  EXPECT_EQ(IntegrityCheck(db_), "ok");

  // Opening it again in this run reports nothing more; the next write of the key mends the row.
  testing::internal::CaptureStderr();
  // The new store is built before the assignment destroys the old one, so for a moment both have
  // the database open.
  store = std::make_unique<SqlitePreferenceStore>(db_);
  log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(log, "damaged"), 0u) << log;
  EXPECT_EQ(Read(*store), expected);
  // The key gets an int whatever it held before, so the mended row must take the new type along
  // with the new value.
  store->SetInt(damage.key, 77);
  store.reset();
  expected[damage.key] = int32_t{77};
  SqlitePreferenceStore reopened(db_);
  EXPECT_EQ(Read(reopened), expected);
}

TEST_F(StoreFiles, DamagedFilesAreMovedAsideTogetherAndNeverOverwritten) {
  const std::string wal = db_.string() + "-wal", shm = db_.string() + "-shm";
  // Each round's text starts with its own word, which later ties every main file to its WAL. The
  // store closes at the end of the round, before the next one writes over the same three paths.
  for (const std::string round : {"first", "second", "third"}) {
    WriteFile(db_, round + " damaged main file");
    WriteFile(wal, round + " wal");
    WriteFile(shm, round + " shm");
    SqlitePreferenceStore store(db_);
    EXPECT_EQ(Read(store), saved_);
  }
  // Three rounds of three files each; a reused name would have replaced an earlier file and left
  // fewer.
  EXPECT_EQ(FilesContaining(dir_.path(), ".damaged-").size(), 9u);
  const auto mains = AsideDatabases(dir_.path());
  ASSERT_EQ(mains.size(), 3u);
  std::set<std::string> contents;
  for (const auto& p : mains) {
    const std::string main = ReadFile(p);
    // The first word names the round: "second damaged main file" gives "second", so its WAL must
    // read "second wal".
    const std::string round = main.substr(0, main.find(' '));
    EXPECT_EQ(ReadFile(p.string() + "-wal"), round + " wal");
    // The -shm is only an index that SQLite rebuilds from the WAL; it goes along, as found or
    // rebuilt.
    EXPECT_TRUE(fs::exists(p.string() + "-shm"));
    contents.insert(round);
  }
  EXPECT_EQ(contents, (std::set<std::string>{"first", "second", "third"}));
}

TEST_F(StoreFiles, OnlyTheThreeNewestDamagedCopiesAreKept) {
  const std::string wal = db_.string() + "-wal", shm = db_.string() + "-shm";
  // Five rounds put 15 files aside, of which the newest three sets, nine files, are expected to
  // remain.
  for (int round = 1; round <= 5; ++round) {
    WriteFile(db_, "damaged main file " + std::to_string(round));
    WriteFile(wal, "wal " + std::to_string(round));
    WriteFile(shm, "shm " + std::to_string(round));
    SqlitePreferenceStore store(db_);
  }
  std::set<std::string> kept;
  for (const auto& p : AsideDatabases(dir_.path())) {
    kept.insert(ReadFile(p));
    // "damaged main file " is 18 characters long, so substr(18) leaves the round's number:
    // "damaged main file 4" must sit beside "wal 4".
    EXPECT_EQ(ReadFile(p.string() + "-wal"), "wal " + ReadFile(p).substr(18));
  }
  EXPECT_EQ(kept, (std::set<std::string>{"damaged main file 3", "damaged main file 4",
                                         "damaged main file 5"}));
  EXPECT_EQ(FilesContaining(dir_.path(), ".damaged-").size(), 9u) << "with their -wal and -shm";
}

TEST_F(StoreFiles, APauseFoldsTheWalIntoTheFileAndEmptiesIt) {
  const fs::path wal = db_.string() + "-wal";
  SqlitePreferenceStore store(db_);
  for (int i = 0; i < 200; ++i) store.SetInt("counter", i);
  // Makes sure that the WAL holds something before the pause, or the size check after it would
  // prove nothing.
  ASSERT_GT(fs::file_size(wal), 0u);
  store.OnPause();
  // Natively the pause also starts the next WAL: its header and one frame (of a 4 KiB page) that
  // touches no row.
  constexpr uintmax_t kHeader = 32, kFrame = 24 + 4096;
  // The bound is 32 + 24 + 4096 = 4152 bytes; a second frame would bring the WAL to 8272 and fail.
  EXPECT_LE(fs::file_size(wal), kHeader + kFrame);
  // The store is still open, so this also shows that another connection reads the last of the 200
  // values after the pause.
  EXPECT_EQ(RawRows(db_).at("counter"), PrefValue(int32_t{199}));
  store.SetInt("after pause", 1);
  EXPECT_EQ(RawRows(db_).count("after pause"), 1u);
}

// Any single flipped bit reads as the file's values (a harmless place), as the last good copy
// (damage to the file) or as the file's values with the damaged rows absent, never as anything
// else. PREFS_FLIP_STRIDE=1 tries every byte.
TEST(FlippedBits, ReadAsTheFileTheLastGoodCopyOrTheFileWithoutTheDamagedRows) {
  TempDir dir;
  const fs::path db = dir / "p.db", bak = dir / "p.db.bak";
  // The two sets differ in "coins" and "f", and "days" is only in the later one, so a read from
  // the copy cannot pass for one from the file. "name" is not written again and belongs to both
  // states.
  const Values saved = {{"coins", int32_t{10}}, {"name", std::string("first")}, {"f", 0.5f}};
  const Values current = {{"coins", int32_t{20}}, {"days", std::string("1,2,3")}, {"f", 0.25f}};
  {
    SqlitePreferenceStore store(db);
    WriteAll(store, saved);
    store.OnPause();
    WriteAll(store, current);
  }
  Values expectedCurrent = saved;
  for (const auto& [key, value] : current) expectedCurrent[key] = value;
  // Read once the store has closed; every round starts again from these same bytes.
  const std::string dbBytes = ReadFile(db), bakBytes = ReadFile(bak);
  const char* env = std::getenv("PREFS_FLIP_STRIDE");
  // A value that is not a number, zero or a negative one becomes 1, since a stride of 0 would
  // never end the loop.
  const uintmax_t stride = env ? std::max(1, std::atoi(env)) : 29;

  int detected = 0, harmless = 0, rowsDamaged = 0;
  for (uintmax_t offset = 0; offset < dbBytes.size(); offset += stride) {
    // Clears the previous round's files, those set aside included; otherwise one detected flip
    // would make every later round look detected.
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
    WriteFile(db, dbBytes);
    WriteFile(bak, bakBytes);
    // One bit is tried per chosen byte. With the stride of 29 the bit moves up by one each time:
    // offsets 0, 29 and 58 flip bits 0, 1 and 2, so all eight take turns.
    FlipBit(db, offset, static_cast<int>(offset * 5 % 8));
    SqlitePreferenceStore store(db);
    const Values read = ReadAll(store, {&saved, &current});
    const bool aside = !AsideDatabases(dir.path()).empty();
    // A damaged row reads as absent; every value that is read is the one last written.
    const bool sameWhereRead = std::all_of(read.begin(), read.end(), [&](const auto& entry) {
      // A key that was never written fails here just as a wrong value does.
      return expectedCurrent.contains(entry.first) &&
             expectedCurrent.at(entry.first) == entry.second;
    });
    // The order of the branches matters: a full, correct read also satisfies sameWhereRead, so it
    // has to be counted as harmless first.
    if (read == expectedCurrent && !aside) {
      ++harmless;
    } else if (read == saved && aside && store.IsOpen()) {
      ++detected;
    } else if (sameWhereRead && !aside && store.IsOpen()) {
      ++rowsDamaged;
    } else {
      // Records the failure without stopping, so one run lists every offset that reads wrongly.
      ADD_FAILURE() << "flip at byte " << offset << " read " << read.size() << " values";
    }
  }
  std::printf("flipped %d bytes: %d detected in the file, %d in a row, %d harmless\n",
              detected + rowsDamaged + harmless, detected, rowsDamaged, harmless);
}

}  // namespace
}  // namespace prefs_test
