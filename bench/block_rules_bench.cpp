// The block puzzle's work after a drop on a crowded board: the line check, then the solution
// check of a tray of three shapes.
#include <benchmark/benchmark.h>

#include <random>

#include "games/block/rules/board1010.h"
#include "games/block/rules/tray1010.h"

namespace {

// About 70 % of the cells taken at random, with row 4 and column 6 one cell short of full at
// (4,6), so a single block dropped there clears two lines.
Board1010 CrowdedBoard() {
  Board1010 board;
  std::mt19937 engine(1010);
  std::bernoulli_distribution taken(0.7);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c)
      if ((r == 4) != (c == 6) || (r != 4 && c != 6 && taken(engine)))
        board.AddBlock({r, c}, (r + c) % Utils1010::COLOR_TYPE);
  return board;
}

// A tray whose shapes mostly find no place: a basic 3x3, a rotatable L of five, a bar of five.
const std::vector<TrayShape1010> kTray = {{0, 19, 1}, {1, 3202, 4}, {2, 3601, 6}};

void BM_DropLineAndSolutionCheck(benchmark::State& state) {
  const Board1010 crowded = CrowdedBoard();
  const Shape1010Info single = Shape1010Utils::GetShapeInfo(1);
  {
    Board1010 board = crowded;
    const std::vector<Coords> grids = board.MatchShape(single, Utils1010::GetBlockPos(4, 6));
    if (!board.PlaceShape(grids, 2) || board.CheckMatchLine(grids).combo != 2) {
      state.SkipWithError("the crowded board does not clear two lines");
      return;
    }
  }
  for (auto _ : state) {
    Board1010 board = crowded;
    const std::vector<Coords> grids = board.MatchShape(single, Utils1010::GetBlockPos(4, 6));
    board.PlaceShape(grids, 2);
    ClearPlan1010 plan = board.CheckMatchLine(grids);
    std::vector<ShapeEnableState> states = Tray1010::SolutionCheck(board, kTray);
    benchmark::DoNotOptimize(plan);
    benchmark::DoNotOptimize(states);
  }
}
BENCHMARK(BM_DropLineAndSolutionCheck);

void BM_SolutionCheckOnly(benchmark::State& state) {
  const Board1010 board = CrowdedBoard();
  for (auto _ : state) {
    std::vector<ShapeEnableState> states = Tray1010::SolutionCheck(board, kTray);
    benchmark::DoNotOptimize(states);
  }
}
BENCHMARK(BM_SolutionCheckOnly);

void BM_BoardCopyOnly(benchmark::State& state) {
  const Board1010 crowded = CrowdedBoard();
  for (auto _ : state) {
    Board1010 board = crowded;
    benchmark::DoNotOptimize(board);
  }
}
BENCHMARK(BM_BoardCopyOnly);

}  // namespace

BENCHMARK_MAIN();
