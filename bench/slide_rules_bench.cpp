// The sliding puzzle's heaviest work: a turn whose crush sets off lightning that chains through
// a crowded board (the falls, crushes and refilling rows after it), and the move hint search on
// a crowded board where no slide completes a row, so every slide is simulated.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "games/slide/rules/slide_hint.h"
#include "games/slide/rules/slide_turn.h"

namespace {

SlideRandom Seeded(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int min, int max) {
    return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(*engine);
  };
}

// Rows 0 to 8 each hold a lightning block over columns 1 to 4 and an ordinary one over 5 to 7,
// with column 0 open from top to bottom; a single cell in row 9 over the open column falls to
// row 0, fills it, and its lightning block fires up through every row and into each row's
// ordinary block.
SlideBoard ChainBoard() {
  SlideBoard board;
  for (int row = 0; row < 9; ++row) {
    board.AddBlock(row, 1, 4, 0);
    board.AddBlock(row, 5, 3, 1 + row % UtilsSlide::COLOR_TYPES);
  }
  board.AddBlock(9, 0, 1, 3);
  return board;
}

void BM_LightningChainTurn(benchmark::State& state) {
  const SlideBoard start = ChainBoard();
  {
    SlideBoard board = start;
    TurnState turn;
    const TurnPlan plan = SlideTurn::Resolve(board, turn, SlideTurn::Start::Fall, Seeded(7));
    if (plan.steps.size() < 2 || plan.steps[1].crush.blocks.size() < 18) {
      state.SkipWithError("the lightning does not chain through the board");
      return;
    }
  }
  for (auto _ : state) {
    SlideBoard board = start;
    TurnState turn;
    turn.owesRow = true;
    TurnPlan plan = SlideTurn::Resolve(board, turn, SlideTurn::Start::Fall, Seeded(7));
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(BM_LightningChainTurn);

// Nine rows of seven cells, each row's single gap at another column, in blocks of two to four:
// most blocks can slide, but no block can fall through a single cell, so no slide completes a
// row and the search tries every one.
SlideBoard CrowdedBoard() {
  SlideBoard board;
  const int gaps[] = {0, 3, 5, 2, 7, 4, 0, 3, 5};
  for (int row = 0; row < 9; ++row) {
    const int gap = gaps[row];
    for (auto [start, length] : {std::pair{0, gap}, std::pair{gap + 1, 7 - gap}}) {
      int col = start;
      for (int left = length, turn = row; left > 0; ++turn) {
        // Widths 2 and 3 in turn, the last piece up to 4, never leaving a single cell.
        const int width = left <= 4 ? left : 2 + turn % 2;
        board.AddBlock(row, col, width, 1 + (row + col) % UtilsSlide::COLOR_TYPES);
        col += width;
        left -= width;
      }
    }
  }
  return board;
}

void BM_HintSearchCrowdedBoard(benchmark::State& state) {
  const SlideBoard board = CrowdedBoard();
  SlideBoard settled = board;
  if (board.BlockCount() < 20 || !settled.DropBlocks().empty() ||
      SlideHintSearch::FindHint(board)) {
    state.SkipWithError("the crowded board is not at rest or has a hint");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(SlideHintSearch::FindHint(board));
  state.counters["blocks"] = board.BlockCount();
}
BENCHMARK(BM_HintSearchCrowdedBoard);

}  // namespace

BENCHMARK_MAIN();
