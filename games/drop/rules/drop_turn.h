// The resolution of one landing, one step at a time: gravity, then the next block to examine for
// merges, until the board is stable. The screen animates each step and asks for the next after the
// step's delay.
#pragma once

#include <deque>
#include <vector>

#include "games/drop/rules/drop_board.h"

enum class DropStepKind {
  Fall,     // blocks fell into gaps; they are examined later
  Merge,    // the examined block merged with its equal neighbours
  Examine,  // the examined block had no equal neighbour (or had left the board)
  Stable,   // nothing fell and nothing is left to examine: the turn is over
};

struct DropStep {
  DropStepKind kind = DropStepKind::Stable;
  std::vector<DropFall> falls;  // Fall
  DropMerge merge;              // Merge
  // Seconds until the next step; 0 means the next frame.
  float delay = 0.f;
  // Stable: a block rests in the top row, the game has no move left.
  bool noMove = false;
};

class DropTurn {
 public:
  static constexpr float FALL_SECONDS = 0.1f;
  static constexpr float AFTER_FALL_DELAY = 0.25f;
  static constexpr float MERGE_SLIDE_SECONDS = 0.15f;
  static constexpr float AFTER_MERGE_DELAY = 0.3f;

  // The landed block is already on the board; it is the first to examine.
  DropTurn(DropBoard& board, int landedId);

  // Runs one pass of the loop on the board. After Stable it keeps returning Stable.
  DropStep Next();
  bool IsStable() const { return stable_; }
  int merges() const { return merges_; }

  // The whole turn at once (tests and benchmarks), the Stable step last.
  static std::vector<DropStep> ResolveAll(DropBoard& board, int landedId);

 private:
  DropBoard& board_;
  std::deque<int> checkList_;
  int merges_ = 0;
  bool stable_ = false;
};
