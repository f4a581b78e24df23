// Drop numbers rules: the heaviest landing, one that chains down a column and on through the
// stacks beside it on a full board, resolved step by step as the screen does.
#include <benchmark/benchmark.h>

#include "games/drop/rules/drop_turn.h"

namespace {

// Column 2 holds 64, 32, 16, 8, 4 upwards; columns 1 and 3 hold the numbers the growing block
// meets next, bottom first, so every merge pulls the next one down; columns 0 and 4 are filler.
DropBoard ChainBoard() {
  DropBoard board;
  for (int row = 0; row < 5; ++row) board.AddBlock(row, 2, 6 - row);
  for (int row = 0; row < 6; ++row) {
    board.AddBlock(row, 1, 7 + row);
    board.AddBlock(row, 3, 13 + row);
    board.AddBlock(row, 0, 40 + row % 2);
    board.AddBlock(row, 4, 40 + row % 2);
  }
  return board;
}

void BM_HeaviestLanding(benchmark::State& state) {
  const DropBoard start = ChainBoard();
  int merges = 0;
  size_t steps = 0;
  for (auto _ : state) {
    DropBoard board = start;
    const int landed = *board.AddBlock(5, 2, 2, CombinePriority::DROP_BY_USER);
    DropTurn turn(board, landed);
    steps = 0;
    while (!turn.IsStable()) {
      benchmark::DoNotOptimize(turn.Next());
      ++steps;
    }
    merges = turn.merges();
  }
  if (merges != 17) state.SkipWithError("the chain board no longer chains through the board");
  state.counters["merges"] = merges;
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_HeaviestLanding);

}  // namespace

BENCHMARK_MAIN();
