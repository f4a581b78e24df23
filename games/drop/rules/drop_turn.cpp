// The resolution loop of a landing.
#include "games/drop/rules/drop_turn.h"

#include <algorithm>

#include "games/drop/rules/drop2048_config.h"

// Resolves a landing through a queue of block ids, on a board held by reference that must outlive
// the turn. Each call of Next first applies gravity and queues what fell; only when nothing falls
// does it examine one queued id, so matches are searched on columns without gaps. A merge queues
// its target again, which is how chains form. Every merge removes at least one block, so the loop
// comes to an end.
DropTurn::DropTurn(DropBoard& board, int landedId) : board_(board) {
  checkList_.push_back(landedId);
}

DropStep DropTurn::Next() {
  DropStep step;
  if (stable_) {
    step.noMove = board_.GetMaxRowOnBoard() >= Drop2048Config::TOP_ROW;
    return step;
  }
  step.falls = board_.CheckAvailableDrops();
  if (!step.falls.empty()) {
    for (const DropFall& f : step.falls) checkList_.push_back(f.id);
    step.kind = DropStepKind::Fall;
    step.delay = AFTER_FALL_DELAY;
    return step;
  }
  if (!checkList_.empty()) {
    const int id = checkList_.front();
    checkList_.pop_front();
    step.kind = DropStepKind::Examine;
    // An id can be queued twice, and the erase after a merge takes out one occurrence, so an
    // absorbed block may still turn up here.
    if (!board_.FindBlock(id)) return step;
    const std::vector<int> matches = board_.GetMatchListBy2(id);
    if (matches.size() < 2) return step;
    step.kind = DropStepKind::Merge;
    step.merge = board_.DoCombine(matches);
    for (int absorbed : step.merge.absorbedIds) {
      const auto it = std::find(checkList_.begin(), checkList_.end(), absorbed);
      if (it != checkList_.end()) checkList_.erase(it);
    }
    checkList_.push_back(step.merge.targetId);
    step.delay = AFTER_MERGE_DELAY;
    ++merges_;
    return step;
  }
  stable_ = true;
  step.noMove = board_.GetMaxRowOnBoard() >= Drop2048Config::TOP_ROW;
  return step;
}

std::vector<DropStep> DropTurn::ResolveAll(DropBoard& board, int landedId) {
  DropTurn turn(board, landedId);
  std::vector<DropStep> steps;
  do steps.push_back(turn.Next());
  while (!turn.IsStable());
  return steps;
}
