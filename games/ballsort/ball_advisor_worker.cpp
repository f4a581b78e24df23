// The advice jobs: the rules' searches, bounded and stoppable.
#include "games/ballsort/ball_advisor_worker.h"

#include <utility>

namespace {

// Wraps the BallAdvisor searches as jobs that carry their own position and limit, so they can run
// later on another thread. Both return an answer with no ticket set, which the worker's State
// fills in. A hint's solvability is derived from its kind, with no second search.
Solvability SolvabilityOf(const BallHint& hint) {
  switch (hint.kind) {
    case BallHint::Kind::Move:
    case BallHint::Kind::Solved:
      return Solvability::Solvable;
    case BallHint::Kind::NoWayOut:
      return Solvability::Unsolvable;
    case BallHint::Kind::Undecided:
      break;
  }
  return Solvability::Undecided;
}

}  // namespace

BallAdvisorWorker::Job BallAdvisorWorker::Decide(BallPosition position, int64_t maxPositions) {
  return [position = std::move(position), maxPositions](const std::atomic<bool>& stop) {
    BallAdvice advice;
    advice.solvability = BallAdvisor::Decide(position, {maxPositions, &stop});
    return advice;
  };
}

BallAdvisorWorker::Job BallAdvisorWorker::Hint(BallPosition position, int64_t maxPositions) {
  return [position = std::move(position), maxPositions](const std::atomic<bool>& stop) {
    BallAdvice advice;
    // Must come before the solvability, which is read through this optional.
    advice.hint = BallAdvisor::Hint(position, {maxPositions, &stop});
    advice.solvability = SolvabilityOf(*advice.hint);
    return advice;
  };
}
