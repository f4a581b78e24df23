// Solves ball sort levels given as level strings: whether each can be sorted, the fewest moves
// and one shortest move list.
//
//   ballsort_solve [--any] [--measure] [--limit N] [LEVEL_STRING...]
//
// Without level strings, reads one per line from standard input. Moves print as "from>to" with
// bottles counted from 0, then the same list in certificate form.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/ball_measures.h"
#include "games/ballsort/rules/ball_solver.h"
#include "games/ballsort/rules/sort_level.h"

namespace {

// Each level string is parsed, searched and reported on its own, in input order. Solve returns 0
// when it finds a solution, 1 when there is none or the search gave up, and 2 when the level or
// its size is rejected. The same position and move list then feed the optional measuring, which
// therefore runs only after a successful search. The program exits with the highest status of the
// levels it was given.
int Solve(const std::string& text, bool any, bool measure, int64_t limit) {
  const SortLevelInfo level(0, text);
  // Checked before a position is built, so a malformed string never reaches the solver.
  if (!level.problem.empty()) {
    std::printf("level: %s\nerror: %s\n", text.c_str(), level.problem.c_str());
    return 2;
  }
  const BallPosition position = BallPosition::FromLevel(level);
  const auto start = std::chrono::steady_clock::now();
  // Both searches share the limit; only the second promises the fewest moves, hence the label
  // "found" for the first.
  const SolveResult result =
      any ? BallSolver::AnySolution(position, {limit}) : BallSolver::Optimal(position, {limit});
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("level: %s\n", text.c_str());
  switch (result.status) {
    case SolveStatus::Solved:
      std::printf("solvable: yes\n%s moves: %zu\n", any ? "found" : "optimal", result.moves.size());
      std::printf("moves:");
      for (const BallMove& m : result.moves) std::printf(" %d>%d", m.from, m.to);
      std::printf("\ncertificate: %s\n", BallCertificate::Encode(result.moves).c_str());
      break;
    case SolveStatus::Unsolvable:
      std::printf("solvable: no (all %lld reachable positions searched)\n",
                  static_cast<long long>(result.positions));
      break;
    case SolveStatus::Unknown:
      std::printf("solvable: unknown (gave up after %lld positions)\n",
                  static_cast<long long>(result.positions));
      break;
    case SolveStatus::Invalid:
      std::printf("error: the solver takes at most 16 bottles of at most 8 balls\n");
      return 2;
  }
  std::printf("positions: %lld stored, %lld expanded, %.1f ms\n",
              static_cast<long long>(result.positions), static_cast<long long>(result.expanded),
              ms);
  if (measure && result.status == SolveStatus::Solved) {
    // Measuring counts all reachable positions, while a search can stop at a solution, so it gets
    // four times the limit: 80,000,000 by default. No result is reported as exceeding that number.
    if (auto m = BallMeasures::Measure(position, result.moves, 4 * limit)) {
      std::printf("reachable: %lld, solvable from %lld (%.3f), dead ends %lld\n",
                  static_cast<long long>(m->reach.reachable),
                  static_cast<long long>(m->reach.solvable), m->reach.SolvableShare(),
                  static_cast<long long>(m->reach.deadEnds));
      std::printf("trap moves along the solution: %d of %d\n", m->trap.traps, m->trap.choices);
    } else {
      std::printf("reachable: more than %lld positions\n", static_cast<long long>(4 * limit));
    }
  }
  return result.status == SolveStatus::Solved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool any = false;
  bool measure = false;
  int64_t limit = 20'000'000;
  std::vector<std::string> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--any") {
      any = true;
    } else if (arg == "--measure") {
      measure = true;
    } else if (arg == "--limit" && i + 1 < argc) {
      // Zero, negative or non-numeric text becomes a limit of 1.
      limit = std::max<int64_t>(1, std::atoll(argv[++i]));
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: ballsort_solve [--any] [--measure] [--limit N] [LEVEL...]\n");
      return 2;
    } else {
      levels.push_back(arg);
    }
  }
  // Options alone still lead to reading standard input; blank lines are skipped.
  if (levels.empty()) {
    for (std::string line; std::getline(std::cin, line);) {
      if (!line.empty()) levels.push_back(line);
    }
  }
  int status = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i) std::printf("\n");
    // Every level runs even after a failure: results 0, 2, 1 exit with 2.
    status = std::max(status, Solve(levels[i], any, measure, limit));
  }
  return status;
}
