// The SQLite store on a failing disk: failed writes stay in memory, are retried (rate-limited, or
// at the next write that succeeds) and land once the disk works again; a full disk at start-up, a
// file broken while open, a disk that fails from any one of a session's writes on, and a real full
// tmpfs when the tests run as root.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs_sqlite.h"
#include "tests/prefs/fault_vfs.h"
#include "tests/prefs/prefs_test_util.h"

namespace prefs_test {
namespace {

using eng::SqlitePreferenceStore;
using namespace std::chrono_literals;

class FaultyDisk : public testing::Test {
 protected:
  void TearDown() override { Faults().Clear(); }

  // A store on the fault-injecting VFS whose retry limit runs on this test's clock.
  std::unique_ptr<SqlitePreferenceStore> Open() {
    eng::SqliteStoreOptions options;
    options.vfs = FaultVfsName();
    options.now = [this] { return now_; };
    return std::make_unique<SqlitePreferenceStore>(db_, options);
  }

  TempDir dir_;
  fs::path db_ = dir_ / "prefs.db";
  std::chrono::steady_clock::time_point now_{};
};

class FailingWrites : public FaultyDisk, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Errors, FailingWrites, testing::Values(SQLITE_FULL, SQLITE_IOERR_WRITE),
                         [](const auto& info) {
                           return info.param == SQLITE_FULL ? "DiskFull" : "IoError";
                         });

TEST_P(FailingWrites, StayInMemoryAndLandOnceTheDiskWorksAgain) {
  auto store = Open();
  store->SetInt("coins", 100);
  store->SetString("gone", "x");

  Faults().writeError = GetParam();
  store->SetInt("coins", 150);
  store->SetString("days", "1,2");
  store->DeleteKey("gone");
  store->SetInt("coins", 175);
  EXPECT_EQ(store->GetInt("coins", 0), 175);
  EXPECT_EQ(store->GetString("days", ""), "1,2");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->PendingWrites(), 3u) << "the latest change of each key waits";
  EXPECT_EQ(IntegrityCheck(db_), "ok");
  EXPECT_EQ(std::get<int32_t>(RawRows(db_).at("coins")), 100) << "a failed write is rolled back";

  now_ += 1s;
  store->RetryPending();
  EXPECT_EQ(store->PendingWrites(), 3u) << "still failing";

  Faults().Clear();
  now_ += 999ms;
  store->RetryPending();
  EXPECT_EQ(store->PendingWrites(), 3u) << "at most one retry a second";
  now_ += 1ms;
  store->RetryPending();
  EXPECT_EQ(store->PendingWrites(), 0u);

  const auto rows = RawRows(db_);
  EXPECT_EQ(std::get<int32_t>(rows.at("coins")), 175);
  EXPECT_EQ(std::get<std::string>(rows.at("days")), "1,2");
  EXPECT_EQ(rows.count("gone"), 0u);
}

TEST_F(FaultyDisk, TheNextWriteThatSucceedsTakesTheWaitingOnesAlong) {
  auto store = Open();
  Faults().writeError = SQLITE_FULL;
  store->SetInt("a", 1);
  store->SetFloat("b", 2.5f);
  EXPECT_EQ(store->PendingWrites(), 2u);
  Faults().Clear();
  store->SetInt("c", 3);
  EXPECT_EQ(store->PendingWrites(), 0u);
  EXPECT_EQ(RawRows(db_).size(), 3u);
}

TEST_F(FaultyDisk, WritesStillWaitingAtCloseAreReportedAndTheFileStaysSound) {
  auto store = Open();
  store->SetInt("coins", 1);
  Faults().writeError = SQLITE_FULL;
  store->SetInt("coins", 2);
  testing::internal::CaptureStderr();
  store.reset();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("1 writes could not be saved"),
            std::string::npos);
  Faults().Clear();
  EXPECT_EQ(IntegrityCheck(db_), "ok");
  EXPECT_EQ(Open()->GetInt("coins", 0), 1);
}

// Every value each key takes: installed, then written by the play below.
const std::map<std::string, std::vector<eng::PrefValue>>& History() {
  static const std::map<std::string, std::vector<eng::PrefValue>> history = {
      {"coins", {1, 10, 20, 30}},
      {"board", {std::string("0"), std::string("1,2,3"), std::string("4,5,6")}},
      {"owed", {5}},
      {"old", {1}},
      {"volume", {0.25f}},
      {"name", {std::string("kept")}}};
  return history;
}

// What a short session writes: single writes, a transaction, a deletion, and a pause (checkpoint
// and last good copy).
void Play(SqlitePreferenceStore& store) {
  store.SetInt("coins", 10);
  store.SetString("board", "1,2,3");
  store.Transaction([&store] {
    store.SetInt("coins", 20);
    store.SetString("board", "4,5,6");
    store.SetInt("owed", 5);
  });
  store.DeleteKey("old");
  store.SetFloat("volume", 0.25f);
  store.OnPause();
  store.SetInt("coins", 30);
}

void ExpectPlayed(const eng::PreferenceStore& store) {
  EXPECT_EQ(store.GetInt("coins", 0), 30);
  EXPECT_EQ(store.GetString("board", ""), "4,5,6");
  EXPECT_EQ(store.GetInt("owed", 0), 5);
  EXPECT_FALSE(store.HasKey("old"));
  EXPECT_EQ(store.GetFloat("volume", 0.f), 0.25f);
  EXPECT_EQ(store.GetString("name", ""), "kept");
}

// The disk fails from its n-th write on, for every n the session reaches: the file stays sound
// with each key at one of its values (the transaction whole or not at all), the game reads what it
// wrote, and everything lands once the disk works again.
TEST_P(FailingWrites, FromAnyWriteOnTheFileStaysSoundAndCatchesUp) {
  const auto install = [this] {
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    SqlitePreferenceStore store(db_);
    store.SetInt("coins", 1);
    store.SetString("board", "0");
    store.SetInt("old", 1);
    store.SetString("name", "kept");
  };
  constexpr int kMany = 1 << 20;
  install();
  Faults().FailFromWrite(kMany, GetParam());
  Play(*Open());
  const int writes = kMany - Faults().writesBeforeError.load();
  Faults().Clear();
  ASSERT_GT(writes, 10);

  for (int n = 1; n <= writes + 1; ++n) {
    SCOPED_TRACE("failing from write " + std::to_string(n) + " of " + std::to_string(writes));
    install();
    Faults().FailFromWrite(n, GetParam());
    auto store = Open();
    Play(*store);
    ExpectPlayed(*store);
    EXPECT_EQ(store->SavingFailed(), store->PendingWrites() > 0);
    ASSERT_EQ(IntegrityCheck(db_), "ok");
    const auto rows = RawRows(db_);
    for (const auto& [key, values] : History()) {
      const auto row = rows.find(key);
      const bool absentAllowed = key == "owed" || key == "volume" || key == "old";
      if (row == rows.end()) {
        EXPECT_TRUE(absentAllowed) << key << " was lost";
        continue;
      }
      EXPECT_NE(std::find(values.begin(), values.end(), row->second), values.end())
          << key << " holds " << Show(row->second);
    }
    const bool transactionLanded = rows.contains("owed");
    EXPECT_EQ(std::get<std::string>(rows.at("board")) == "4,5,6", transactionLanded);

    Faults().Clear();
    now_ += 1s;
    store->RetryPending();
    EXPECT_FALSE(store->SavingFailed());
    store.reset();
    ExpectPlayed(SqlitePreferenceStore(db_));
  }
}

class FullAtStart : public FaultyDisk, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Files, FullAtStart, testing::Bool(), [](const auto& info) {
  return info.param ? "ExistingDatabase" : "NoDatabase";
});

// A full disk cannot even grow the WAL index at start-up; the game starts from what the file holds
// and saves once there is room, and a good file is never mistaken for a damaged one.
TEST_P(FullAtStart, RunsFromTheFileAndSavesWhenThereIsRoom) {
  const bool existing = GetParam();
  if (existing) {
    SqlitePreferenceStore store(db_);
    store.SetInt("coins", 500);
    store.SetString("name", "kept");
  }
  Faults().writeError = SQLITE_FULL;
  Faults().shmError = SQLITE_IOERR_SHMSIZE;
  auto store = Open();
  EXPECT_FALSE(store->IsOpen());
  EXPECT_EQ(store->GetInt("coins", 300), existing ? 500 : 300);
  EXPECT_EQ(store->GetString("name", ""), existing ? "kept" : "");
  store->SetInt("coins", 600);
  EXPECT_EQ(store->PendingWrites(), 1u);
  EXPECT_TRUE(AsideDatabases(dir_.path()).empty());

  now_ += 1s;
  store->RetryPending();
  EXPECT_FALSE(store->IsOpen());
  Faults().Clear();
  now_ += 1s;
  store->RetryPending();
  EXPECT_TRUE(store->IsOpen());
  EXPECT_EQ(store->PendingWrites(), 0u);
  store.reset();

  SqlitePreferenceStore reopened(db_);
  EXPECT_EQ(reopened.GetInt("coins", 0), 600);
  EXPECT_EQ(reopened.GetString("name", ""), existing ? "kept" : "");
  EXPECT_TRUE(AsideDatabases(dir_.path()).empty());
}

// Another program breaks the schema under the open store: the next write finds the file damaged,
// keeps it aside and rebuilds it from the values in memory.
TEST_F(FaultyDisk, AFileBrokenWhileOpenIsRebuiltFromMemory) {
  auto store = std::make_unique<SqlitePreferenceStore>(db_);
  store->SetInt("coins", 42);
  store->SetString("days", "5,6");
  store->SetInt("deleted", 1);
  store->DeleteKey("deleted");
  ASSERT_EQ(RawExec(db_,
                    "PRAGMA writable_schema=ON;"
                    "UPDATE sqlite_schema SET rootpage=9999 WHERE name='prefs';"
                    "PRAGMA schema_version=1000;"),
            SQLITE_OK);
  store->SetFloat("volume", 0.5f);
  EXPECT_EQ(store->PendingWrites(), 0u);
  EXPECT_TRUE(store->IsOpen());
  EXPECT_EQ(AsideDatabases(dir_.path()).size(), 1u);
  store.reset();

  EXPECT_EQ(IntegrityCheck(db_), "ok");
  SqlitePreferenceStore reopened(db_);
  EXPECT_EQ(reopened.GetInt("coins", 0), 42);
  EXPECT_EQ(reopened.GetString("days", ""), "5,6");
  EXPECT_EQ(reopened.GetFloat("volume", 0.f), 0.5f);
  EXPECT_FALSE(reopened.HasKey("deleted"));
}

// A small tmpfs filled to the last byte (needs root to mount; skipped otherwise).
TEST(FullTmpfs, KeepsTheGameRunningAndTheWritesLandWhenSpaceIsBack) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  TempDir dir;
  const fs::path disk = dir / "disk";
  fs::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  }
  struct Unmount {
    const fs::path& at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};

  std::chrono::steady_clock::time_point now{};
  eng::SqliteStoreOptions options;
  options.now = [&now] { return now; };
  auto store = std::make_unique<SqlitePreferenceStore>(disk / "prefs.db", options);
  store->SetInt("coins", 1);

  const fs::path filler = disk / "filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string chunk(4096, 'f');
    while (out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()))) out.flush();
  }
  const std::string big(200000, 'z');
  store->SetString("big", big);
  store->SetInt("coins", 2);
  EXPECT_GT(store->PendingWrites(), 0u);
  EXPECT_EQ(store->GetString("big", ""), big);
  EXPECT_EQ(store->GetInt("coins", 0), 2);

  fs::remove(filler);
  now += 1s;
  store->RetryPending();
  EXPECT_EQ(store->PendingWrites(), 0u);
  store.reset();
  SqlitePreferenceStore reopened(disk / "prefs.db");
  EXPECT_EQ(reopened.GetString("big", ""), big);
  EXPECT_EQ(reopened.GetInt("coins", 0), 2);
}

}  // namespace
}  // namespace prefs_test
