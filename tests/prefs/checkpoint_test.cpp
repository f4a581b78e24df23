// The background checkpointer beside a busy writer: no write syncs on the writer's thread, a reader
// sees every value as soon as it is written, and the WAL starts over once the writer is quiet.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <thread>

#include "engine/prefs_sqlite.h"
#include "tests/prefs/fault_vfs.h"
#include "tests/prefs/prefs_test_util.h"

namespace prefs_test {
namespace {

using eng::PrefValue;
using Values = std::map<std::string, PrefValue>;

// The WAL header's checkpoint sequence, which grows each time the WAL starts over.
uint32_t WalSequence(const fs::path& wal) {
  const std::string header = ReadFile(wal);
  if (header.size() < 16) return 0;
  uint32_t sequence = 0;
  for (int i = 12; i < 16; ++i) sequence = sequence << 8 | static_cast<unsigned char>(header[i]);
  return sequence;
}

// Waits for the checkpointer's thread to do its part; false after a long while.
template <typename Condition>
bool WaitFor(Condition done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

// The database file alone, read from a copy without its WAL; empty while the copy is torn.
Values FileWithoutWal(const fs::path& db, const fs::path& copy) {
  WriteFile(copy, ReadFile(db));
  try {
    return RawRows(copy);
  } catch (const std::exception&) {
    return {};
  }
}

// Bursts of writes with quiet spells between them, in which the checkpointer either folds the
// whole WAL into the file (the writer must not start it over itself on its next write: that
// syncs on its thread) or also starts the WAL over.
TEST(BackgroundCheckpoints, KeepEverySyncOffTheWritersThread) {
  using std::chrono::milliseconds;
  struct Case {
    const char* name;
    eng::CheckpointerOptions checkpoints;
    int burst;
    bool restarts;
  };
  const Case cases[] = {
      {"folded in", {.checkpointFrames = 1, .restartFrames = 1 << 30}, 40, false},
      {"started over",
       {.checkpointFrames = 8, .restartFrames = 64, .idleBeforeRestart = milliseconds(0)},
       600,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path db = dir / "prefs.db", wal = dir / "prefs.db-wal";
    eng::SqliteStoreOptions options;
    options.vfs = FaultVfsName();
    options.checkpoints = c.checkpoints;
    Values expected;
    eng::SqlitePreferenceStore store(db, options);
    Faults().watchedThread = std::this_thread::get_id();
    Faults().watchedThreadSyncs = 0;
    const int syncsBefore = Faults().otherSyncs.load();
    for (int round = 0; round < 8; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const uint32_t sequence = WalSequence(wal);
      for (int i = 0; i < c.burst; ++i) {
        const std::string key = "k" + std::to_string(i % 61);
        const std::string value = std::to_string(round * c.burst + i) + std::string(i % 300, 'x');
        store.SetString(key, value);
        expected[key] = value;
      }
      if (c.restarts) {
        ASSERT_TRUE(WaitFor([&] { return WalSequence(wal) != sequence; }))
            << "the WAL never started over";
      } else {
        ASSERT_TRUE(WaitFor([&] { return FileWithoutWal(db, dir / "copy.db") == expected; }))
            << "the WAL was never folded in";
      }
      ASSERT_EQ(RawRows(db), expected) << "a reader sees every value last written";
    }
    Faults().watchedThread = std::thread::id();
    EXPECT_EQ(Faults().watchedThreadSyncs.load(), 0) << "a write synced on the writer's thread";
    EXPECT_GT(Faults().otherSyncs.load(), syncsBefore) << "no checkpoint ran beside the writer";
    EXPECT_EQ(IntegrityCheck(db), "ok");
  }
}

}  // namespace
}  // namespace prefs_test
