// The advice flow: tickets of the current board, the dead-end report and the hint's delivery.
#include "games/ballsort/ball_advice_flow.h"

// Keeps at most one check and one hint outstanding for the current board, each known by its
// ticket, with 0 meaning none. OnBoardChanged cancels the worker's jobs before it asks anew, as a
// later Cancel would drop the new request too. Update passes finished answers to Take, which
// matches them by ticket, updates what is known and then calls back.
void BallAdviceFlow::OnBoardChanged(const BallPosition& position, Change change, bool check) {
  worker_.Cancel();
  position_ = position;
  checkTicket_ = 0;
  hintTicket_ = 0;
  checkByMove_ = change == Change::Move;
  if (change == Change::NewLevel) lastKnownSolvable_ = true;
  SetSolvable(std::nullopt);
  if (check) {
    checkTicket_ = worker_.Ask(BallAdvisorWorker::Decide(position_, config_.deadEndBudget));
  }
}

bool BallAdviceFlow::AskHint() {
  if (hintPending()) return false;
  hintTicket_ = worker_.Ask(BallAdvisorWorker::Hint(position_, config_.hintBudget));
  return true;
}

void BallAdviceFlow::Update(bool settle) {
  if (checkTicket_ == 0 && hintTicket_ == 0) return;
  for (const BallAdvice& advice : settle ? worker_.CollectAll() : worker_.Collect()) Take(advice);
}

void BallAdviceFlow::Take(const BallAdvice& advice) {
  const bool check = advice.ticket == checkTicket_;
  const bool hint = advice.ticket == hintTicket_;
  if (!check && !hint) return;
  if (check) checkTicket_ = 0;
  if (hint) hintTicket_ = 0;
  // Read before the update below, which would turn it false and silence the dead-end report.
  const bool wasSolvable = lastKnownSolvable_;
  // An undecided answer counts as solvable only while nothing is known: after a check found false,
  // an undecided hint leaves it false.
  if (advice.solvability != Solvability::Undecided || !solvable_) {
    SetSolvable(advice.solvability != Solvability::Unsolvable);
  }
  if (advice.solvability != Solvability::Undecided) {
    lastKnownSolvable_ = advice.solvability == Solvability::Solvable;
  }
  // A hint that says there is no way out says it instead of the warning.
  if (check && checkByMove_ && wasSolvable && advice.solvability == Solvability::Unsolvable) {
    checkByMove_ = false;
    if (callbacks_.deadEnd) callbacks_.deadEnd();
  }
  if (hint && advice.hint && callbacks_.hintFound) callbacks_.hintFound(*advice.hint);
}

void BallAdviceFlow::SetSolvable(std::optional<bool> solvable) {
  if (solvable == solvable_) return;
  solvable_ = solvable;
  if (callbacks_.solvabilityChanged) callbacks_.solvabilityChanged(solvable_);
}
