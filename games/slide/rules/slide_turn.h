// A turn of the sliding puzzle resolved at once: falls, crushes with their score, rising rows and
// the spawn decisions, as a plan of steps the screen animates in order. The board and the turn
// state are left as the turn will settle, so the game can be stored before the animation runs.
#pragma once

#include <vector>

#include "games/slide/rules/next_row.h"
#include "games/slide/rules/slide_board.h"

enum class TurnStepKind { Fall, Crush, Rise };

struct TurnStep {
  TurnStepKind kind = TurnStepKind::Fall;
  // Fall: the blocks that fall (none: nothing moved, the spawn check follows).
  std::vector<SlideFall> falls;
  // Crush: what is destroyed, the crush count of the turn after it, and the points each full
  // row is worth (10 for every row crushed in the turn so far, these included).
  SlideCrush crush;
  int crushCombo = 0;
  int rowScore = 0;
  bool revive = false;
  // Rise: the blocks of the new bottom row (every other block went up one row), and the row
  // shown in the preview strip after it.
  std::vector<SlideBlock> risen;
  std::vector<NextBlockInfo> nextRow;
};

enum class TurnOutcome {
  TurnEnded,      // the player moves again
  GameOver,       // a row had to rise with a block in the top row; nothing more was done
  GuideStepDone,  // tutorial: the board has settled, no row rises
};

struct TurnPlan {
  std::vector<TurnStep> steps;
  TurnOutcome outcome = TurnOutcome::TurnEnded;
};

// What a turn carries from step to step.
struct TurnState {
  int score = 0;
  int crushCombo = 0;    // crush steps in the turn
  int comboOfRound = 0;  // rows crushed in the turn
  bool owesRow = false;  // the player's move still owes a rising row
  bool guideMode = false;
  std::vector<NextBlockInfo> nextRow;

  // The counters a new turn starts from.
  void NextRound() { crushCombo = comboOfRound = 0; }
};

class SlideTurn {
 public:
  enum class Start {
    Fall,        // after a slide or a split block: blocks fall first
    SpawnCheck,  // a board just built: rows rise while it needs filling
    Revive,      // rows 0 to 2 are crushed, then blocks fall
  };
  static TurnPlan Resolve(SlideBoard& board, TurnState& state, Start start, const SlideRandom& rnd);
};
