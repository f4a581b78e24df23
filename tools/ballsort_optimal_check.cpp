// Solves shipped ball sort levels with the optimal solver and checks each move count against par
// (the length of the level's certificate, a shortest solution); prints the solve times and the
// slowest levels, and exits 1 when any count differs or a solution does not sort its level.
//
//   ballsort_optimal_check [--root DIR] [--from N] [--to N] [--shape CAPACITY,COLOURS]
//                          [--moves FILE]
//
// --moves writes "level: moves" lines (each move "from>to"), for comparing two builds' solutions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "games/ballsort/rules/ball_level_plan.h"
#include "games/ballsort/rules/ball_par.h"
#include "games/ballsort/rules/ball_solver.h"
#include "games/ballsort/rules/sort_level_config.h"
#include "tools/ballsort/source_root.h"

namespace {

// Runs the solver over a range of levels and judges each result twice: its length against the par
// table, and its moves by replaying them from the start position. Levels of another shape are
// skipped, and a level that cannot be loaded counts as a failure without being timed. Each level
// that reaches the solver leaves one record here, passed or not, and the closing summary is drawn
// from these records. The exit code is 2 for bad arguments, no source tree or no timed level.
struct Timed {
  int level;
  double ms;
  int64_t positions;
};

// Replays the moves on its own copy of the position, so the caller's stays at the start. It stops
// at the first illegal move; an empty list passes only if the position is already solved.
bool Sorts(BallPosition position, const std::vector<BallMove>& moves) {
  for (const BallMove& move : moves) {
    if (!position.CanMove(move)) return false;
    position = position.After(move);
  }
  return position.IsSolved();
}

int Usage() {
  std::fprintf(stderr,
               "usage: ballsort_optimal_check [--root DIR] [--from N] [--to N] "
               "[--shape CAPACITY,COLOURS] [--moves FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> root = FindSourceRoot();
  int from = 1;
  int to = SortLevelConfig::TOTAL_LEVEL;
  // Zero means no shape filter. A --shape value that does not parse as two numbers falls through
  // to the usage message.
  int capacity = 0;
  int colors = 0;
  std::string movesPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--root") {
      root = std::filesystem::path(value);
    } else if (arg == "--from") {
      from = std::max(1, std::atoi(value.c_str()));
    } else if (arg == "--to") {
      // Text that is not a number reads as 0, which leaves an empty range and ends in "no level
      // matches".
      to = std::min(SortLevelConfig::TOTAL_LEVEL, std::atoi(value.c_str()));
    } else if (arg == "--shape" && std::sscanf(value.c_str(), "%d,%d", &capacity, &colors) == 2) {
    } else if (arg == "--moves") {
      movesPath = value;
    } else {
      return Usage();
    }
  }
  if (!root) {
    std::fprintf(stderr, "error: no source tree here or above; give --root\n");
    return 2;
  }
  SortLevelConfig::SetTextSource(SortLevelConfig::FolderSource(*root / "assets"));
  std::ofstream moves;
  if (!movesPath.empty()) moves.open(movesPath, std::ios::binary);
  std::vector<Timed> times;
  int failures = 0;
  for (int level = from; level <= to; ++level) {
    const LevelShape shape = BallLevelPlan::ShapeOf(level);
    if (capacity && (shape.capacity != capacity || shape.colors != colors)) continue;
    const SortLevelInfo info = SortLevelConfig::GetLevelStr(level);
    if (!info.problem.empty()) {
      std::printf("level %d: %s\n", level, info.problem.c_str());
      ++failures;
      continue;
    }
    const BallPosition position = BallPosition::FromLevel(info);
    // The clock brackets the solver call alone, so reading and parsing the level do not count.
    const auto start = std::chrono::steady_clock::now();
    const SolveResult result = BallSolver::Optimal(position);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.push_back({level, ms, result.positions});
    // Levels count from 1 and the table from 0: level 1 reads entry 0.
    const int par = BallPar::PAR_TABLE[static_cast<size_t>(level - 1)];
    const int count = static_cast<int>(result.moves.size());
    if (result.status != SolveStatus::Solved || count != par || !Sorts(position, result.moves)) {
      std::printf("level %d: %d moves, par %d%s\n", level, count, par,
                  Sorts(position, result.moves) ? "" : ", and they do not sort it");
      ++failures;
    }
    if (moves.is_open()) {
      moves << level << ":";
      for (const BallMove& m : result.moves) moves << ' ' << m.from << '>' << m.to;
      moves << '\n';
    }
  }
  if (times.empty()) {
    std::printf("no level matches\n");
    return 2;
  }
  std::vector<Timed> sorted = times;
  std::sort(sorted.begin(), sorted.end(),
            [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
  double total = 0;
  for (const Timed& t : times) total += t.ms;
  // The median is the upper middle one: of 4 times it takes index 2, the third smallest.
  std::printf("solved %zu levels in %.0f ms: min %.2f, median %.2f, max %.2f ms per level\n",
              times.size(), total, sorted.front().ms, sorted[sorted.size() / 2].ms,
              sorted.back().ms);
  std::printf("slowest:");
  // Walks back from the slowest. The bound stops the index wrapping below zero: 3 records give
  // indices 2, 1, 0.
  for (size_t k = 0; k < std::min<size_t>(5, sorted.size()); ++k) {
    const Timed& t = sorted[sorted.size() - 1 - k];
    std::printf(" %d (%.1f ms, %lld positions)", t.level, t.ms,
                static_cast<long long>(t.positions));
  }
  std::printf("\n%d of %zu levels differ from par\n", failures, times.size());
  return failures ? 1 : 0;
}
