// Benchmarks of the preference store: write latency of the SQLite store on a file (each write its
// own WAL transaction), its tail under a game's moves on the disk, reads from its memory cache,
// opening and keeping the last good copy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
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

// The writes of one block-puzzle move: board, score, tray and a daily-task counter, each its own
// transaction as the game makes them. Every write is timed alone; the counters give the tail of the
// time the game's thread spends in a write, over 20,000 writes on the disk.
void BM_SqliteMoveWrites(benchmark::State& state) {
  TempFolder dir(DiskFolder());
  eng::SqlitePreferenceStore store(dir.Db());
  Fill(store, 50);
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations) * 4);
  const auto timed = [&](auto&& write) {
    const auto start = std::chrono::steady_clock::now();
    write();
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  };
  int move = 0;
  for (auto _ : state) {
    ++move;
    const std::string board = BoardList(move);
    const std::string tray = std::to_string(move % 7) + ",3,1,1," + std::to_string(move % 5) + ",4";
    timed([&] { store.SetString("KEY_1010_BOARD", board); });
    timed([&] { store.SetInt("KEY_1010_SCORE", move * 10); });
    timed([&] { store.SetString("KEY_1010_SHAPE", tray); });
    timed([&] { store.SetInt("KEY_DAILY_TASK_COUNT_3", move); });
  }
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
  };
  state.counters["writes"] = static_cast<double>(micros.size());
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p99.9_us"] = at(0.999);
  state.counters["max_us"] = micros.back();
  state.counters["over_1ms"] =
      static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}
BENCHMARK(BM_SqliteMoveWrites)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
