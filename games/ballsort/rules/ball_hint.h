// What the solver tells the player during play: the next move of a shortest solution from the
// position on the board, and whether that position can still be sorted at all.
#pragma once

#include "games/ballsort/rules/ball_solver.h"

// Whether a position can still be sorted, as far as a search within its limits could tell.
enum class Solvability {
  Solvable,
  Unsolvable,
  Undecided,  // the limits were reached first: the player is given the benefit of the doubt
};

struct BallHint {
  enum class Kind {
    Move,       // `move` starts a solution
    NoWayOut,   // no sequence of moves sorts the position
    Solved,     // nothing left to do
    Undecided,  // the limits were reached before any solution was found
  };
  Kind kind = Kind::Undecided;
  BallMove move;
  // Moves of the solution `move` starts; `shortest` tells whether no solution is shorter (false
  // only when the exact search ran out of room and a longer solution was taken instead).
  int movesLeft = 0;
  bool shortest = false;
};

class BallAdvisor {
 public:
  // The first move of a shortest solution. When the exact search reaches its limits, the first
  // move of any solution found within them: it may not be the fastest way, but it never leads
  // where the level can no longer be sorted.
  static BallHint Hint(const BallPosition& position, SolveLimits limits = {});
  // Whether the position can still be sorted. A solution found by the fast greedy search decides
  // it at once; a dead end needs every reachable position seen, which the limits bound.
  static Solvability Decide(const BallPosition& position, SolveLimits limits = {});
};
