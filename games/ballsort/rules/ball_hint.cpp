// The hint and the dead-end test, on top of the exact and the greedy searches.
#include "games/ballsort/rules/ball_hint.h"

namespace {

// Turns search results into advice for the player. Hint runs the exact search first and pays for
// the second one only when the first ends as Unknown; Decide needs no shortest way, so it goes
// straight to the second.
Solvability FromStatus(SolveStatus status) {
  switch (status) {
    case SolveStatus::Solved:
      return Solvability::Solvable;
    case SolveStatus::Unsolvable:
      return Solvability::Unsolvable;
    case SolveStatus::Unknown:
    case SolveStatus::Invalid:
      break;
  }
  return Solvability::Undecided;
}

// Expects a Solved result: an empty move list is read here as a position already sorted, not as a
// failed search.
BallHint FirstMove(const SolveResult& result, bool shortest) {
  BallHint hint;
  hint.kind = result.moves.empty() ? BallHint::Kind::Solved : BallHint::Kind::Move;
  if (!result.moves.empty()) hint.move = result.moves.front();
  hint.movesLeft = static_cast<int>(result.moves.size());
  hint.shortest = shortest;
  return hint;
}

}  // namespace

BallHint BallAdvisor::Hint(const BallPosition& position, SolveLimits limits) {
  const SolveResult exact = BallSolver::Optimal(position, limits);
  if (exact.status == SolveStatus::Solved) return FirstMove(exact, true);
  BallHint hint;
  if (exact.status == SolveStatus::Unsolvable) {
    hint.kind = BallHint::Kind::NoWayOut;
    return hint;
  }
  // An invalid position keeps the default kind, Undecided, and is not searched again.
  if (exact.status == SolveStatus::Invalid) return hint;
  const SolveResult any = BallSolver::AnySolution(position, limits);
  if (any.status == SolveStatus::Solved) return FirstMove(any, false);
  if (any.status == SolveStatus::Unsolvable) hint.kind = BallHint::Kind::NoWayOut;
  return hint;
}

Solvability BallAdvisor::Decide(const BallPosition& position, SolveLimits limits) {
  if (position.IsSolved()) return Solvability::Solvable;
  return FromStatus(BallSolver::AnySolution(position, limits).status);
}
