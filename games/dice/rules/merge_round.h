// The resolution of a turn after a drop: the breadth-first merge search with its routes, the
// order of checking, chained upgrades, explosions of dice that grow past 7, scoring with the
// combo, and the timed plan of all of it that the screen animates.
#pragma once

#include <vector>

#include "games/dice/rules/dice_board.h"

// One merge of a turn. The dice of `absorbed` fly into `cell`, whose die then shows `toFace`.
// A die that reaches 8 explodes and clears the dice of `removed`.
struct MergeStep {
  DiceCell cell;
  int fromFace = 0;
  int toFace = 0;
  // The rest of the group, longest route first: the order in which they fly.
  std::vector<DiceCell> absorbed;
  // Dice merged, the checked one included: the experience of this merge.
  int groupSize = 0;
  // Merges so far in this turn, this one included.
  int combo = 0;
  int score = 0;
  // Seconds after the drop: the flights start, the die grows (and the score shows).
  float time = 0.f;
  float upgradeTime = 0.f;

  bool explodes = false;
  // Explosion only: every die of the 3 by 3 block around `cell` (the exploding die included) in
  // drawing order, and when the block is cleared.
  std::vector<DiceCell> removed;
  float explodeTime = 0.f;
};

struct MergeRoundPlan {
  std::vector<MergeStep> steps;
  // Seconds after the drop when the turn ends.
  float endTime = 0.f;

  int TotalScore() const;
  int TotalExp() const;
  bool HasExplosion() const;
};

class MergeRound {
 public:
  // Seconds from a drop to the first check.
  static constexpr float FIRST_CHECK_DELAY = 0.15f;
  // A merged die shrinks (0.1 s) and flies (0.25 s) before the target grows.
  static constexpr float SHRINK_TIME = 0.1f;
  static constexpr float FLY_TIME = 0.25f;
  static constexpr float MERGE_TIME = SHRINK_TIME + FLY_TIME;
  // From a growth to the next check.
  static constexpr float NEXT_CHECK_DELAY = 0.2f;
  // An 8 shakes this long before it explodes, and the explosion animation lasts this long.
  static constexpr float EXPLOSION_PREPARE_TIME = 1.5f;
  static constexpr float EXPLOSION_TIME = 0.9f;
  // From the last check to the end of the turn.
  static constexpr float NEXT_ROUND_DELAY = 0.05f;
  // Fewer dice than this in one group make no merge.
  static constexpr int MIN_GROUP = 3;

  // Resolves the whole turn on `board`: `checkList` holds the cells of the dropped dice. The board
  // is left as the turn settles (merge state reset), and the plan says what happened when.
  static MergeRoundPlan Resolve(DiceBoard& board, std::vector<DiceCell> checkList);

  // The merge search from the die at `cell`: the group of connected dice of its face, the checked
  // die first, each found die recording its route. Exposed for the marks and for tests.
  static std::vector<DiceCell> FindGroup(DiceBoard& board, DiceCell cell);
};
