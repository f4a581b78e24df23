// Measures of how hard a ball sort level is, from the whole graph of positions reachable from
// its start: how many there are, from how many the level can still be sorted, and which moves
// along a solution lead where it no longer can (trap moves).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "games/ballsort/rules/ball_solver.h"

struct ReachStats {
  int64_t reachable = 0;  // positions reachable from the start, the start included
  int64_t solvable = 0;   // of these, positions from which a sorted board can still be reached
  int64_t deadEnds = 0;   // positions without any move that are not sorted
  // solvable / reachable.
  double SolvableShare() const {
    return reachable ? static_cast<double>(solvable) / static_cast<double>(reachable) : 0;
  }
};

struct TrapStats {
  int traps = 0;    // moves, from the positions along a solution, after which no solution exists
  int choices = 0;  // distinct moves from those positions
};

struct LevelMeasures {
  ReachStats reach;
  TrapStats trap;
};

class BallMeasures {
 public:
  // Explores every position reachable from `position`; nothing when there are more than
  // `maxPositions`. `solution` (a move list that sorts the position) is walked for trap moves.
  static std::optional<LevelMeasures> Measure(const BallPosition& position,
                                              const std::vector<BallMove>& solution,
                                              int64_t maxPositions);
};
