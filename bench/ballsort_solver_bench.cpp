// Ball sort solver speed: optimal move counts for levels of 11 colours in bottles of 7 (shipped
// levels, the slowest of them and fresh random fills), and replaying the certificates of the whole
// catalogue.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/ball_level_plan.h"
#include "games/ballsort/rules/ball_solver.h"
#include "games/ballsort/rules/sort_level_config.h"

namespace {

// The path must not end in a slash: parent_path() would then strip only the slash, and the
// certificates folder, looked up beside the assets, would be sought inside them.
const std::filesystem::path kAssets = PUZZLE_SOURCE_ASSETS;

// A hundred shipped levels of 11 colours in bottles of 7, every 12th from level 501 on.
const std::vector<BallPosition>& ShippedLevels() {
  // Built on the first call and kept, so reading and parsing stay out of the timed loop as long as
  // callers fetch the list before it.
  static const std::vector<BallPosition> levels = [] {
    std::vector<BallPosition> found;
    SortLevelConfig::SetTextSource(SortLevelConfig::FolderSource(kAssets));
    int seen = 0;
    for (int level = SortLevelConfig::LEVEL_IN_FILE; level <= SortLevelConfig::TOTAL_LEVEL;
         ++level) {
      const LevelShape shape = BallLevelPlan::ShapeOf(level);
      // The order of the tests matters: seen goes up only for levels that pass both shape tests,
      // so matches 0, 12, 24 and so on are kept, not every 12th level number.
      if (shape.capacity != 7 || shape.colors != 11 || seen++ % 12 != 0) continue;
      if (found.size() == 100) break;
      found.push_back(BallPosition::FromLevel(SortLevelConfig::GetLevelStr(level)));
    }
    // The text source is state shared through SortLevelConfig, so it is set before the first
    // GetLevelStr and cleared after the last.
    SortLevelConfig::SetTextSource(nullptr);
    return found;
  }();
  return levels;
}

// The shipped levels of 11 colours in bottles of 7 whose optimal search was slowest (each stores
// some 370,000 positions).
const std::vector<BallPosition>& SlowestShippedLevels() {
  static const std::vector<BallPosition> levels = [] {
    std::vector<BallPosition> found;
    SortLevelConfig::SetTextSource(SortLevelConfig::FolderSource(kAssets));
    for (int level : {6502, 4612, 6798, 6558, 6538, 4800}) {
      const LevelShape shape = BallLevelPlan::ShapeOf(level);
      const SortLevelInfo info = SortLevelConfig::GetLevelStr(level);
      // The level numbers are fixed by hand, so the shape is checked again: a changed catalogue
      // shortens the list instead of timing another kind of level.
      if (shape.capacity == 7 && shape.colors == 11 && info.problem.empty()) {
        found.push_back(BallPosition::FromLevel(info));
      }
    }
    SortLevelConfig::SetTextSource(nullptr);
    return found;
  }();
  return levels;
}

// A hundred solvable random fills of 11 colours in 13 bottles of 7.
const std::vector<BallPosition>& RandomLevels() {
  static const std::vector<BallPosition> levels = [] {
    std::vector<BallPosition> found;
    // The loop has no bound on attempts and ends only once 100 fills are solved. Seed and level
    // stay fixed and attempt alone varies the fill.
    for (int attempt = 0; found.size() < 100; ++attempt) {
      BallPosition p = BallLevelPlan::RandomFill(12345, SortLevelConfig::TOTAL_LEVEL, attempt);
      // Fills that this search does not report as solved are dropped before the optimal search is
      // timed.
      if (BallSolver::AnySolution(p).status == SolveStatus::Solved) found.push_back(std::move(p));
    }
    return found;
  }();
  return levels;
}

void SolveEach(benchmark::State& state, const std::vector<BallPosition>& levels) {
  size_t next = 0;
  int64_t moves = 0;
  for (auto _ : state) {
    // Iterations go round the list in order; levels must not be empty, or the remainder divides by
    // zero.
    const SolveResult result = BallSolver::Optimal(levels[next++ % levels.size()]);
    moves += static_cast<int64_t>(result.moves.size());
    benchmark::DoNotOptimize(result.status);
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  // next equals the number of solves, so this is the mean solution length per solve, with repeated
  // levels counted again.
  state.counters["moves/level"] = static_cast<double>(moves) / static_cast<double>(next);
}

void BM_OptimalShipped11Colors7High(benchmark::State& state) {
  const auto& levels = ShippedLevels();
  if (levels.empty()) {
    state.SkipWithError("no level files");
    return;
  }
  SolveEach(state, levels);
}
BENCHMARK(BM_OptimalShipped11Colors7High)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_OptimalSlowestShipped11Colors7High(benchmark::State& state) {
  const auto& levels = SlowestShippedLevels();
  if (levels.empty()) {
    state.SkipWithError("no level files");
    return;
  }
  SolveEach(state, levels);
}
// Twelve iterations go over a full list of six levels twice.
BENCHMARK(BM_OptimalSlowestShipped11Colors7High)->Iterations(12)->Unit(benchmark::kMillisecond);

void BM_OptimalRandom11Colors7High(benchmark::State& state) {
  // The argument is evaluated before SolveEach starts its loop, so generating the fills is not
  // timed.
  SolveEach(state, RandomLevels());
}
BENCHMARK(BM_OptimalRandom11Colors7High)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_VerifyAllLevels(benchmark::State& state) {
  const auto levels = SortLevelConfig::FolderSource(kAssets);
  const auto certificates =
      SortLevelConfig::FolderSource(kAssets.parent_path() / "tests/ballsort/certs");
  for (auto _ : state) {
    const CatalogueReport report = BallCatalogue::VerifyAll(levels, certificates);
    if (!report.ok()) state.SkipWithError("a level failed");
    benchmark::DoNotOptimize(report.verified);
  }
  state.counters["levels"] = SortLevelConfig::TOTAL_LEVEL;
}
BENCHMARK(BM_VerifyAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
