// A writer process killed at random moments: the database passes the integrity check and holds
// every write that returned. PREFS_KILL_ITERATIONS sets the number of kills (a longer run),
// PREFS_KILL_SEED the random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/prefs_sqlite.h"
#include "tests/prefs/prefs_test_util.h"

namespace prefs_test {
namespace {

using eng::PrefValue;
using Values = std::map<std::string, PrefValue>;

// The i-th write of the sequence: ints, floats and strings of a few hundred keys, and deletions.
struct Op {
  std::string key;
  std::optional<PrefValue> value;
};

Op OpAt(int64_t i) {
  switch (i % 4) {
    case 0:
      return {"i" + std::to_string(i % 97), PrefValue(static_cast<int32_t>(i))};
    case 1:
      return {"f" + std::to_string(i % 89), PrefValue(static_cast<float>(i) + 0.5f)};
    case 2:
      return {"s" + std::to_string(i % 83),
              PrefValue("value " + std::to_string(i) + std::string(i % 7 * 40, '.'))};
    default:
      return {"i" + std::to_string(i / 4 % 97), std::nullopt};
  }
}

void Apply(Values& values, const Op& op) {
  if (op.value) {
    values[op.key] = *op.value;
  } else {
    values.erase(op.key);
  }
}

void Apply(eng::PreferenceStore& store, const Op& op) {
  if (!op.value) return store.DeleteKey(op.key);
  if (const auto* i = std::get_if<int32_t>(&*op.value)) return store.SetInt(op.key, *i);
  if (const auto* f = std::get_if<float>(&*op.value)) return store.SetFloat(op.key, *f);
  store.SetString(op.key, std::get<std::string>(*op.value));
}

// Every key the sequence can touch, read through the store.
Values ReadThroughStore(const fs::path& db) {
  eng::SqlitePreferenceStore store(db);
  Values read;
  for (const char* prefix : {"i", "f", "s"}) {
    for (int n = 0; n < 97; ++n) {
      const std::string key = prefix + std::to_string(n);
      if (auto v = store.Get(key)) read[key] = *v;
    }
  }
  return read;
}

// The child: writes the sequence from `first` on and reports each write once it has returned.
// Checkpoints and starts of the WAL run all the time beside it, so that kills land in them too.
[[noreturn]] void RunWriter(const fs::path& db, int64_t first, int reportFd) {
  eng::SqliteStoreOptions options;
  options.checkpoints = {.checkpointFrames = 4,
                         .idleBeforeCheckpoint = std::chrono::milliseconds(0),
                         .restartFrames = 16,
                         .idleBeforeRestart = std::chrono::milliseconds(0)};
  eng::SqlitePreferenceStore store(db, options);
  for (int64_t i = first;; ++i) {
    Apply(store, OpAt(i));
    if (store.PendingWrites() != 0) _exit(3);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
  }
}

// Reads one report; false at the end of the pipe.
bool ReadReport(int fd, int64_t& value) {
  char* out = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    const ssize_t n = read(fd, out + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

TEST(KilledWriter, LeavesASoundDatabaseWithEveryWriteThatReturned) {
  const int iterations = EnvInt("PREFS_KILL_ITERATIONS", 300);
  const auto seed = static_cast<unsigned>(EnvInt("PREFS_KILL_SEED", 20240611));
  std::mt19937 rng(seed);
  TempDir dir;
  const fs::path db = dir / "prefs.db";
  { eng::SqlitePreferenceStore create(db); }

  Values model;  // the database after every write so far
  int64_t next = 0;
  int64_t killedInOpen = 0, inFlightLanded = 0;
  for (int iteration = 0; iteration < iterations; ++iteration) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(db, next, fds[1]);
    }
    close(fds[1]);

    // A quarter of the kills land while the store opens (checks, last good copy), the rest after a
    // random number of writes and a random few microseconds, in the middle of a write.
    int64_t last = next - 1, report = 0;
    if (rng() % 4 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
    } else {
      const int64_t target = 1 + static_cast<int64_t>(rng() % 60);
      while (last - next + 1 < target && ReadReport(fds[0], report)) last = report;
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 100);
      while (std::chrono::steady_clock::now() < until) {
      }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (ReadReport(fds[0], report)) last = report;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with status " << status;
    if (last < next) ++killedInOpen;

    SCOPED_TRACE("iteration " + std::to_string(iteration) + ", writes " + std::to_string(next) +
                 " to " + std::to_string(last));
    ASSERT_EQ(IntegrityCheck(db), "ok");
    for (int64_t i = next; i <= last; ++i) Apply(model, OpAt(i));
    Values withInFlight = model;
    Apply(withInFlight, OpAt(last + 1));
    // Half the time the file is read as it was left, hot WAL and all, so that the next writer opens
    // it that way; otherwise through the store, which checkpoints it on closing.
    const Values found = iteration % 2 ? RawRows(db) : ReadThroughStore(db);
    if (found == withInFlight && found != model) {
      model = withInFlight;
      ++last;
      ++inFlightLanded;
    }
    ASSERT_TRUE(found == model) << "a write that returned is missing or a value is wrong";
    ASSERT_TRUE(AsideDatabases(dir.path()).empty());
    next = last + 1;
  }
  std::printf(
      "%d kills (seed %u): %lld writes kept, %lld kills during open, %lld in-flight "
      "writes landed\n",
      iterations, seed, static_cast<long long>(next), static_cast<long long>(killedInOpen),
      static_cast<long long>(inFlightLanded));
}

// A transaction killed half-way leaves none of its writes; a finished one leaves all of them.
TEST(KilledWriter, LandsATransactionWholeOrNotAtAll) {
  for (const bool finish : {false, true}) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    {
      eng::SqlitePreferenceStore store(db);
      store.SetInt("coins", 100);
      store.SetInt("owed", 0);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      eng::SqlitePreferenceStore store(db);
      store.Transaction([&] {
        store.SetInt("owed", 10);
        store.SetString("level", "done");
        if (!finish) raise(SIGKILL);
      });
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(IntegrityCheck(db), "ok");
    const Values expected =
        finish
            ? Values{{"coins", int32_t{100}}, {"level", std::string("done")}, {"owed", int32_t{10}}}
            : Values{{"coins", int32_t{100}}, {"owed", int32_t{0}}};
    EXPECT_EQ(RawRows(db), expected) << (finish ? "finished" : "killed inside");
  }
}

}  // namespace
}  // namespace prefs_test
