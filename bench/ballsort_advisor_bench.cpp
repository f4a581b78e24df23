// Ball sort advice during play: deciding whether the position after a move can still be sorted,
// and the hint, on the hardest shipped levels: after every move a player can make from positions
// along a shortest solution (trap moves among them), and after moves of seeded random play; and
// what asking costs the game's thread while the searches run on the worker.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <random>
#include <sstream>

#include "games/ballsort/ball_advice_flow.h"
#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/ball_hint.h"
#include "games/ballsort/rules/ball_par.h"
#include "games/ballsort/rules/sort_level_config.h"

namespace {

constexpr int kLevels = 20;
constexpr int kWalksPerLevel = 3;
constexpr int kMovesPerWalk = 40;
constexpr int kEvery = 4;          // every fourth position of a walk is kept
constexpr int kSolutionEvery = 5;  // every fifth position of a solution is branched from

// The shipped levels with the longest shortest solutions.
std::vector<int> HardestLevels() {
  std::vector<int> levels(SortLevelConfig::TOTAL_LEVEL);
  std::iota(levels.begin(), levels.end(), 1);
  std::stable_sort(levels.begin(), levels.end(), [](int a, int b) {
    return BallPar::PAR_TABLE[static_cast<size_t>(a - 1)] >
           BallPar::PAR_TABLE[static_cast<size_t>(b - 1)];
  });
  levels.resize(kLevels);
  return levels;
}

// Every position one move away from every fifth position along each level's certificate.
const std::vector<BallPosition>& NearSolutionPositions() {
  static const std::vector<BallPosition> positions = [] {
    std::vector<BallPosition> found;
    const std::filesystem::path assets = PUZZLE_SOURCE_ASSETS;
    const auto certificates =
        SortLevelConfig::FolderSource(assets.parent_path() / "tests/ballsort/certs");
    SortLevelConfig::SetTextSource(SortLevelConfig::FolderSource(assets));
    for (int level : HardestLevels()) {
      BallPosition p = BallPosition::FromLevel(SortLevelConfig::GetLevelStr(level));
      std::istringstream lines(
          certificates(BallCertificate::FileName(SortLevelConfig::FileOf(level))).value_or(""));
      std::string line;
      for (int k = 0; k <= SortLevelConfig::LineOf(level); ++k) std::getline(lines, line);
      const std::vector<BallMove> solution =
          BallCertificate::Decode(line).value_or(std::vector<BallMove>{});
      for (size_t step = 0; step < solution.size(); ++step) {
        if (step % kSolutionEvery == 0) {
          for (const BallMove& move : p.LegalMoves()) found.push_back(p.After(move));
        }
        p = p.After(solution[step]);
      }
    }
    SortLevelConfig::SetTextSource(nullptr);
    return found;
  }();
  return positions;
}

// Positions after moves of seeded random play (a walk stops where no move is left).
const std::vector<BallPosition>& PlayedPositions() {
  static const std::vector<BallPosition> positions = [] {
    std::vector<BallPosition> found;
    SortLevelConfig::SetTextSource(SortLevelConfig::FolderSource(PUZZLE_SOURCE_ASSETS));
    std::mt19937 random(18);
    for (int level : HardestLevels()) {
      const BallPosition start = BallPosition::FromLevel(SortLevelConfig::GetLevelStr(level));
      for (int walk = 0; walk < kWalksPerLevel; ++walk) {
        BallPosition p = start;
        for (int step = 1; step <= kMovesPerWalk; ++step) {
          const std::vector<BallMove> moves = p.LegalMoves();
          if (moves.empty()) break;
          p = p.After(moves[random() % moves.size()]);
          if (step % kEvery == 0) found.push_back(p);
        }
      }
    }
    SortLevelConfig::SetTextSource(nullptr);
    return found;
  }();
  return positions;
}

// Runs `work` once on every played position and reports the median and worst time of one call.
template <typename Work>
void EachPosition(benchmark::State& state, const std::vector<BallPosition>& positions, Work work) {
  std::vector<double> ms;
  int64_t counted[4] = {0, 0, 0, 0};
  for (auto _ : state) {
    for (const BallPosition& p : positions) {
      const auto start = std::chrono::steady_clock::now();
      const int outcome = work(p);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      ++counted[outcome];
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["positions"] = static_cast<double>(positions.size());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["worst_ms"] = ms.back();
  state.counters["solvable"] = static_cast<double>(counted[0]);
  state.counters["dead_ends"] = static_cast<double>(counted[1]);
  state.counters["undecided"] = static_cast<double>(counted[2]);
  state.counters["not_shortest"] = static_cast<double>(counted[3]);
}

int HintOutcome(const BallHint& hint) {
  switch (hint.kind) {
    case BallHint::Kind::Move:
      return hint.shortest ? 0 : 3;
    case BallHint::Kind::Solved:
      return 0;
    case BallHint::Kind::NoWayOut:
      return 1;
    case BallHint::Kind::Undecided:
      break;
  }
  return 2;
}

void BM_DecideNearSolution(benchmark::State& state) {
  const SolveLimits limits{state.range(0)};
  EachPosition(state, NearSolutionPositions(), [&](const BallPosition& p) {
    return static_cast<int>(BallAdvisor::Decide(p, limits));
  });
}
BENCHMARK(BM_DecideNearSolution)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_DecideRandomPlay(benchmark::State& state) {
  const SolveLimits limits{state.range(0)};
  EachPosition(state, PlayedPositions(), [&](const BallPosition& p) {
    return static_cast<int>(BallAdvisor::Decide(p, limits));
  });
}
BENCHMARK(BM_DecideRandomPlay)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_HintNearSolution(benchmark::State& state) {
  const SolveLimits limits{state.range(0)};
  EachPosition(state, NearSolutionPositions(),
               [&](const BallPosition& p) { return HintOutcome(BallAdvisor::Hint(p, limits)); });
}
BENCHMARK(BM_HintNearSolution)
    ->Arg(400'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_HintRandomPlay(benchmark::State& state) {
  const SolveLimits limits{state.range(0)};
  EachPosition(state, PlayedPositions(),
               [&](const BallPosition& p) { return HintOutcome(BallAdvisor::Hint(p, limits)); });
}
BENCHMARK(BM_HintRandomPlay)
    ->Arg(400'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What a move costs the game's thread: the board handed to the advice flow (which stops the
// search of the board before) and the frame's collection of answers, while the worker searches.
void BM_GameThreadPerMove(benchmark::State& state) {
  const auto& positions = NearSolutionPositions();
  BallAdviceFlow flow({});
  size_t next = 0;
  for (auto _ : state) {
    flow.OnBoardChanged(positions[next++ % positions.size()], BallAdviceFlow::Change::Move, true);
    flow.Update(false);
  }
}
BENCHMARK(BM_GameThreadPerMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
