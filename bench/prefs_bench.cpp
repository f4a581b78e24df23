// Benchmarks of the preference store: write latency of the SQLite store on a file (each write its
// own WAL transaction), reads from its memory cache, opening and keeping the last good copy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/prefs_sqlite.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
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

}  // namespace

BENCHMARK_MAIN();
