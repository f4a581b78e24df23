// Turn resolution of dice merge.
#include "games/dice/rules/merge_round.h"

#include <algorithm>

int MergeRoundPlan::TotalScore() const {
  int sum = 0;
  for (const MergeStep& s : steps) sum += s.score;
  return sum;
}

int MergeRoundPlan::TotalExp() const {
  int sum = 0;
  for (const MergeStep& s : steps) sum += s.groupSize;
  return sum;
}

bool MergeRoundPlan::HasExplosion() const {
  return std::any_of(steps.begin(), steps.end(), [](const MergeStep& s) { return s.explodes; });
}

// Breadth-first search in which the growing group is also the queue. It writes routes into the
// dice on the board, and these stay there until Resolve resets the merge state.
std::vector<DiceCell> MergeRound::FindGroup(DiceBoard& board, DiceCell cell) {
  const DiceOnBoard* start = board.GetBlock(cell);
  if (start == nullptr) return {};
  const int face = start->face;
  // Neighbours in the order left, right, below, above.
  static constexpr DiceCell kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  std::vector<DiceCell> group = {cell};
  // Indexing is required because push_back may reallocate the vector; the current cell is copied
  // out for the same reason.
  for (size_t i = 0; i < group.size(); ++i) {
    const DiceCell from = group[i];
    for (const DiceCell& s : kSteps) {
      const DiceCell next{from.row + s.row, from.col + s.col};
      // Membership in the group doubles as the visited mark, so a die keeps the route by which it
      // was first reached.
      if (std::find(group.begin(), group.end(), next) != group.end()) continue;
      DiceOnBoard* d = board.GetBlock(next);
      if (d == nullptr || d->face != face) continue;
      const DiceOnBoard* parent = board.GetBlock(from);
      // A route lists the parent's cell and then the parent's own route, so it is one entry longer
      // than the parent's.
      std::vector<DiceCell> route = {from};
      route.insert(route.end(), parent->mergeRoute.begin(), parent->mergeRoute.end());
      d->mergeRoute = std::move(route);
      group.push_back(next);
    }
  }
  return group;
}

MergeRoundPlan MergeRound::Resolve(DiceBoard& board, std::vector<DiceCell> checkList) {
  MergeRoundPlan plan;
  float t = FIRST_CHECK_DELAY;
  int combo = 0;
  // Ends because a cell returns to the list only after a merge, and each merge takes at least two
  // dice off the board.
  for (;;) {
    // Earlier merges or explosions may have emptied listed cells. They must go before the sort,
    // which dereferences the die of each cell.
    std::erase_if(checkList, [&](DiceCell c) { return board.IsGridEmpty(c); });
    if (checkList.empty()) break;
    std::stable_sort(checkList.begin(), checkList.end(), [&](DiceCell a, DiceCell b) {
      return board.GetBlock(a)->mergePriority > board.GetBlock(b)->mergePriority;
    });
    const DiceCell cell = checkList.front();
    checkList.erase(checkList.begin());

    std::vector<DiceCell> group = FindGroup(board, cell);
    // A failed check leaves the clock and the combo unchanged.
    if (static_cast<int>(group.size()) < MIN_GROUP) continue;

    MergeStep step;
    step.cell = cell;
    step.fromFace = board.GetBlock(cell)->face;
    step.toFace = step.fromFace + 1;
    step.groupSize = static_cast<int>(group.size());
    step.combo = ++combo;
    step.time = t;
    step.upgradeTime = t + MERGE_TIME;
    step.absorbed.assign(group.begin() + 1, group.end());
    // Must run before the removal below, since the routes are read from the dice on the board.
    std::stable_sort(step.absorbed.begin(), step.absorbed.end(), [&](DiceCell a, DiceCell b) {
      return board.GetBlock(a)->mergeRoute.size() > board.GetBlock(b)->mergeRoute.size();
    });
    for (const DiceCell& c : step.absorbed) board.RemoveDice(c);

    if (step.toFace <= UtilsMerged::MAX_FACE) {
      board.SetFace(cell, step.toFace);
      // Three 4s, then three 5s, then three 6s in one turn score 4x3x1 = 12, 5x3x2 = 30 and 6x3x3
      // = 54.
      step.score = step.fromFace * step.groupSize * step.combo;
      // The upgraded die is checked again, which is what makes chains. A first merge starts at
      // 0.15 s, grows at 0.5 s and allows the next check at 0.7 s.
      checkList.push_back(cell);
      t = step.upgradeTime + NEXT_CHECK_DELAY;
    } else {
      step.explodes = true;
      step.score = step.combo * UtilsMerged::EXPLOSION_SCORE;
      step.explodeTime = step.upgradeTime + EXPLOSION_PREPARE_TIME;
      // The cell is not listed again, as its die goes with the block. An explosion as first merge
      // clears at 2.0 s and frees the clock at 2.9 s.
      for (const DiceOnBoard& d : board.ClearBlockAround(cell)) step.removed.push_back(d.cell);
      t = step.explodeTime + EXPLOSION_TIME;
    }
    plan.steps.push_back(std::move(step));
  }
  board.ResetMergeState();
  // A turn without merges ends at 0.15 + 0.05 = 0.2 s.
  plan.endTime = t + NEXT_ROUND_DELAY;
  return plan;
}
