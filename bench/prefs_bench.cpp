// Benchmarks of the preference store: write latency of the SQLite store on a file (each write its
// own WAL transaction), its tail under a game's moves on the disk (and the disk's own floor), reads
// from its memory cache, opening and keeping the last good copy.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs_sqlite.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  explicit TempFolder(const fs::path& base = fs::temp_directory_path()) {
    std::string pattern = (base / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path Db() const { return path_ / "prefs.db"; }

 private:
  fs::path path_;
};

// A store holding n keys of each type, as a played profile does.
void Fill(eng::PreferenceStore& store, int n) {
  for (int i = 0; i < n; ++i) {
    store.SetInt("KEY_INT_" + std::to_string(i), i);
    store.SetFloat("KEY_FLOAT_" + std::to_string(i), static_cast<float>(i) * 0.5f);
    store.SetString("KEY_LIST_" + std::to_string(i), "12,5,7,0,3,3,1," + std::to_string(i));
  }
}

void BM_SqliteSetInt(benchmark::State& state) {
  TempFolder dir;
  eng::SqlitePreferenceStore store(dir.Db());
  Fill(store, 50);
  int32_t coins = 0;
  for (auto _ : state) store.SetInt("KEY_GOODS_COIN", ++coins);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteSetString(benchmark::State& state) {
  TempFolder dir;
  eng::SqlitePreferenceStore store(dir.Db());
  Fill(store, 50);
  std::string board(static_cast<size_t>(state.range(0)), '3');
  char c = 0;
  for (auto _ : state) {
    board[0] = static_cast<char>('0' + (++c % 10));
    store.SetString("KEY_SAVED_BOARD", board);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SqliteSetString)->Arg(16)->Arg(1024)->Arg(16384);

void BM_SqliteGetInt(benchmark::State& state) {
  TempFolder dir;
  eng::SqlitePreferenceStore store(dir.Db());
  Fill(store, 100);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("KEY_INT_57", 0));
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteGetString(benchmark::State& state) {
  TempFolder dir;
  eng::SqlitePreferenceStore store(dir.Db());
  Fill(store, 100);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("KEY_LIST_57", ""));
}
BENCHMARK(BM_SqliteGetString);

// Start-up: quick check, loading every row with its checksum, and the last good copy.
void BM_SqliteOpen(benchmark::State& state) {
  TempFolder dir;
  {
    eng::SqlitePreferenceStore store(dir.Db());
    Fill(store, static_cast<int>(state.range(0)));
  }
  for (auto _ : state) {
    eng::SqlitePreferenceStore store(dir.Db());
    benchmark::DoNotOptimize(store.HasKey("KEY_INT_0"));
  }
  state.counters["keys"] = static_cast<double>(state.range(0) * 3);
}
BENCHMARK(BM_SqliteOpen)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SqliteOnPause(benchmark::State& state) {
  TempFolder dir;
  eng::SqlitePreferenceStore store(dir.Db());
  Fill(store, 100);
  for (auto _ : state) store.OnPause();
}
BENCHMARK(BM_SqliteOnPause)->Unit(benchmark::kMillisecond);

// The folder of the disk benchmark: PREFS_BENCH_DIR, else the current folder (a temporary folder
// may be memory, where no write ever waits on a disk).
fs::path DiskFolder() {
  const char* dir = std::getenv("PREFS_BENCH_DIR");
  return dir && *dir ? fs::path(dir) : fs::current_path();
}

// A filled 10 x 10 board as the block puzzle stores it: row, column and colour of each cell.
std::string BoardList(int move) {
  std::string list;
  for (int cell = 0; cell < 100; ++cell) {
    if ((cell * 7 + move) % 3 == 0) continue;
    if (!list.empty()) list += ',';
    list += std::to_string(cell / 10) + ',' + std::to_string(cell % 10) + ',' +
            std::to_string((cell + move) % 9);
  }
  return list;
}

// Times each call alone and reports the tail of those times as counters (microseconds). A call is
// also told apart by how the thread left its core during it, if it did: of its own accord (it
// waited: for a lock, the disk, a sleep) or put aside by the scheduler on a busy machine.
class WriteTimes {
 public:
  explicit WriteTimes(size_t expected) { calls_.reserve(expected); }

  template <typename Write>
  void Time(Write&& write) {
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const auto start = std::chrono::steady_clock::now();
    write();
    const auto end = std::chrono::steady_clock::now();
    getrusage(RUSAGE_THREAD, &after);
    calls_.push_back({std::chrono::duration<double, std::micro>(end - start).count(),
                      after.ru_nvcsw != before.ru_nvcsw});
  }

  void Report(benchmark::State& state) {
    std::vector<double> all, waited;
    for (const Call& call : calls_) {
      all.push_back(call.micros);
      if (call.waited) waited.push_back(call.micros);
    }
    std::sort(all.begin(), all.end());
    std::sort(waited.begin(), waited.end());
    const auto at = [&](double q) {
      return all[std::min(all.size() - 1, static_cast<size_t>(q * all.size()))];
    };
    const auto over = [](const std::vector<double>& sorted, double limit) {
      return static_cast<double>(sorted.end() -
                                 std::upper_bound(sorted.begin(), sorted.end(), limit));
    };
    state.counters["writes"] = static_cast<double>(all.size());
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = all.back();
    state.counters["over_1ms"] = over(all, 1000.0);
    state.counters["waited_over_1ms"] = over(waited, 1000.0);
    state.counters["waited_max_us"] = waited.empty() ? 0.0 : waited.back();
  }

 private:
  struct Call {
    double micros;
    bool waited;
  };
  std::vector<Call> calls_;
};

constexpr int kMoves = 5000;  // four writes each: 20,000 writes

// A player's pause: a quiet second every 250 moves.
void QuietSpell(int move) {
  if (move % 250 == 0) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The writes of one block-puzzle move: board, score, tray and a daily-task counter, each its own
// transaction as the game makes them, over 20,000 writes on the disk. Argument 0 writes move after
// move; argument 1 leaves a quiet second every 250 moves, as a player does, in which the store
// starts its WAL over.
void BM_SqliteMoveWrites(benchmark::State& state) {
  TempFolder dir(DiskFolder());
  eng::SqlitePreferenceStore store(dir.Db());
  Fill(store, 50);
  WriteTimes times(kMoves * 4);
  int move = 0;
  for (auto _ : state) {
    ++move;
    const std::string board = BoardList(move);
    const std::string tray = std::to_string(move % 7) + ",3,1,1," + std::to_string(move % 5) + ",4";
    times.Time([&] { store.SetString("KEY_1010_BOARD", board); });
    times.Time([&] { store.SetInt("KEY_1010_SCORE", move * 10); });
    times.Time([&] { store.SetString("KEY_1010_SHAPE", tray); });
    times.Time([&] { store.SetInt("KEY_DAILY_TASK_COUNT_3", move); });
    if (state.range(0) == 1) QuietSpell(move);
  }
  times.Report(state);
  std::error_code ec;
  state.counters["wal_MB"] =
      static_cast<double>(fs::file_size(dir.Db().string() + "-wal", ec)) / (1 << 20);
}
BENCHMARK(BM_SqliteMoveWrites)->Arg(0)->Arg(1)->Iterations(kMoves)->Unit(benchmark::kMicrosecond);

// The floor under those figures: 20,000 appends of a WAL frame's size to a plain file on the same
// disk, no SQLite and no sync of it; argument 1 adds another thread that syncs the file after
// every 1,000 appends, as a checkpoint does; argument 2 pauses as the paced moves do.
void BM_RawAppends(benchmark::State& state) {
  TempFolder dir(DiskFolder());
  const int fd = ::open(dir.Db().c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot create the file");
    return;
  }
  const std::string frame(4120, 'f');
  std::atomic<int> appended{0};
  std::atomic<bool> done{false};
  std::thread syncer;
  if (state.range(0) == 1) {
    syncer = std::thread([&] {
      int synced = 0;
      while (!done) {
        if (appended.load() - synced >= 1000) {
          synced = appended.load();
          ::fdatasync(fd);
        }
        std::this_thread::yield();
      }
    });
  }
  WriteTimes times(kMoves * 4);
  off_t at = 32;
  int move = 0;
  for (auto _ : state) {
    if (state.range(0) == 2) QuietSpell(++move);
    for (int i = 0; i < 4; ++i) {
      times.Time([&] {
        if (::pwrite(fd, frame.data(), frame.size(), at) < 0) state.SkipWithError("write failed");
      });
      at += static_cast<off_t>(frame.size());
      ++appended;
    }
  }
  done = true;
  if (syncer.joinable()) syncer.join();
  ::close(fd);
  times.Report(state);
}
BENCHMARK(BM_RawAppends)->Arg(0)->Arg(1)->Arg(2)->Iterations(kMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
