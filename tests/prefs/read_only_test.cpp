// The SQLite store in a data folder that takes no writes: with no database yet, with one closed
// cleanly, and with the files a killed session leaves (opened read-only then). The game reads what
// the folder holds, writes wait in memory, and they land once the folder takes writes again.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "engine/prefs_sqlite.h"
#include "tests/prefs/prefs_test_util.h"

namespace prefs_test {
namespace {

using eng::SqlitePreferenceStore;
using namespace std::chrono_literals;

// A folder that can be made read-only. Root writes through any file mode, so for root the folder
// is a tmpfs of its own, remounted read-only; for anyone else the modes of the folder and its files
// change.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path dir) : dir_(std::move(dir)) {
    fs::create_directories(dir_);
    if (geteuid() == 0) {
      if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=4m") != 0)
        error_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      mounted_ = error_.empty();
    }
  }
  ~ReadOnlyFolder() {
    SetReadOnly(false);
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Why the folder cannot be made read-only here; empty when it can.
  const std::string& error() const { return error_; }

  bool SetReadOnly(bool readOnly) {
    if (mounted_) {
      const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
      return mount("tmpfs", dir_.c_str(), "tmpfs", flags, "size=4m") == 0;
    }
    std::error_code ec;
    const auto files =
        readOnly ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write;
    for (const auto& entry : fs::directory_iterator(dir_, ec))
      fs::permissions(entry.path(), files, ec);
    fs::permissions(
        dir_, readOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all, ec);
    return !ec;
  }

 private:
  fs::path dir_;
  bool mounted_ = false;
  std::string error_;
};

enum class Left { Nothing, ClosedDatabase, KilledSession };

struct ReadOnlyCase {
  const char* name;
  Left left;
};

class ReadOnlyFolderTest : public testing::TestWithParam<ReadOnlyCase> {};

INSTANTIATE_TEST_SUITE_P(Folders, ReadOnlyFolderTest,
                         testing::Values(ReadOnlyCase{"NoDatabase", Left::Nothing},
                                         ReadOnlyCase{"ClosedDatabase", Left::ClosedDatabase},
                                         ReadOnlyCase{"KilledSession", Left::KilledSession}),
                         [](const auto& info) { return info.param.name; });

TEST_P(ReadOnlyFolderTest, RunsFromWhatItHoldsAndSavesOnceItTakesWrites) {
  TempDir dir;
  const fs::path data = dir / "data";
  ReadOnlyFolder folder(data);
  if (!folder.error().empty()) GTEST_SKIP() << folder.error();
  const fs::path db = data / "prefs.db";
  const Left left = GetParam().left;
  if (left == Left::ClosedDatabase) {
    SqlitePreferenceStore store(db);
    store.SetInt("coins", 500);
    store.SetString("name", "kept");
  } else if (left == Left::KilledSession) {
    // A session's files as a kill leaves them: the latest values only in the WAL.
    const fs::path live = dir / "live.db";
    SqlitePreferenceStore store(live);
    store.SetInt("coins", 100);
    store.SetString("name", "kept");
    store.OnPause();
    store.SetInt("coins", 500);
    for (const char* suffix : {"", "-wal", "-shm"})
      fs::copy_file(live.string() + suffix, db.string() + suffix);
  }
  ASSERT_TRUE(folder.SetReadOnly(true));

  std::chrono::steady_clock::time_point now{};
  eng::SqliteStoreOptions options;
  options.now = [&now] { return now; };
  auto store = std::make_unique<SqlitePreferenceStore>(db, options);
  const bool stored = left != Left::Nothing;
  EXPECT_FALSE(store->IsOpen());
  EXPECT_EQ(store->GetInt("coins", 0), stored ? 500 : 0);
  EXPECT_EQ(store->GetString("name", ""), stored ? "kept" : "");
  EXPECT_FALSE(store->SavingFailed()) << "nothing refused yet";
  store->SetInt("coins", 600);
  store->SetString("new", "x");
  EXPECT_TRUE(store->SavingFailed());
  now += 1s;
  store->RetryPending();
  EXPECT_TRUE(store->SavingFailed());
  EXPECT_EQ(store->GetInt("coins", 0), 600);

  ASSERT_TRUE(folder.SetReadOnly(false));
  now += 1s;
  store->RetryPending();
  EXPECT_TRUE(store->IsOpen());
  EXPECT_FALSE(store->SavingFailed());
  store.reset();

  EXPECT_EQ(IntegrityCheck(db), "ok");
  EXPECT_TRUE(AsideDatabases(data).empty()) << "a read-only file is not a damaged one";
  SqlitePreferenceStore reopened(db);
  EXPECT_EQ(reopened.GetInt("coins", 0), 600);
  EXPECT_EQ(reopened.GetString("name", ""), stored ? "kept" : "");
  EXPECT_EQ(reopened.GetString("new", ""), "x");
}

}  // namespace
}  // namespace prefs_test
