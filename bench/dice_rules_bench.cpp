// Dice merge's heaviest turn: a die dropped on the last free cell of a full board chains through
// four merges into an explosion; then the next shape is dealt and the fit check runs.
#include <benchmark/benchmark.h>

#include <random>

#include "games/dice/rules/dice_dealer.h"
#include "games/dice/rules/merge_round.h"

namespace {

// Rows top first; the 4 dropped at (2, 2) takes the 4s (left), grows to 5 and takes the 5s
// (below), then the 6s (right), then the seven 7s (above) and explodes.
constexpr const char* kFullBoard[] = {"77777", "12731", "44.66", "42563", "55516"};

DiceBoard FullBoard() {
  DiceBoard board;
  for (int i = 0; i < UtilsMerged::ROWS; ++i)
    for (int col = 0; col < UtilsMerged::COLS; ++col)
      if (const char ch = kFullBoard[i][col]; ch != '.')
        board.AddDice({UtilsMerged::ROWS - 1 - i, col}, ch - '0');
  board.SortDiceLayout();
  return board;
}

void BM_FullBoardChainIntoExplosion(benchmark::State& state) {
  const DiceBoard full = FullBoard();
  std::mt19937 engine(6);
  const DiceRandom rnd = [&engine](int min, int max) {
    return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(engine);
  };
  {
    DiceBoard board = full;
    board.PlaceShape({{2, 2}}, {4});
    const MergeRoundPlan plan = MergeRound::Resolve(board, {{2, 2}});
    if (plan.steps.size() != 4 || !plan.steps.back().explodes) {
      state.SkipWithError("the full board does not chain into an explosion");
      return;
    }
  }
  for (auto _ : state) {
    DiceBoard board = full;
    board.PlaceShape({{2, 2}}, {4});
    const TrayShapeMerged next = DiceDealer::DealShape(board, 1600, rnd);
    MergeRoundPlan plan = MergeRound::Resolve(board, {{2, 2}});
    const bool fits = board.CanBePlaced(next.Info());
    benchmark::DoNotOptimize(plan);
    benchmark::DoNotOptimize(fits);
  }
}
BENCHMARK(BM_FullBoardChainIntoExplosion);

}  // namespace

BENCHMARK_MAIN();
