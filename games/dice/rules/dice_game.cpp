// Moves of a dice merge game.
#include "games/dice/rules/dice_game.h"

// Returns a shape only when one is newly dealt; a tray that is already full gives nothing, not the
// shape it holds.
std::optional<TrayShapeMerged> DiceGame::FillShapes(const DiceRandom& rnd) {
  if (guideMode || tray) return std::nullopt;
  tray = DiceDealer::DealShape(board, currentScore, rnd);
  return tray;
}

std::optional<DropResult> DiceGame::Drop(const std::vector<DiceCell>& cells,
                                         const DiceRandom& rnd) {
  if (!tray || static_cast<int>(cells.size()) != tray->Info().CellCount()) return std::nullopt;
  if (!board.PlaceShape(cells, tray->numbers)) return std::nullopt;
  // The tray must be emptied before FillShapes, which refuses to deal over a held shape. Dealing
  // before Resolve means the faces are chosen from a board where the dropped dice have not merged
  // yet.
  tray.reset();
  DropResult result;
  result.dealt = FillShapes(rnd);
  result.plan = MergeRound::Resolve(board, cells);
  for (const MergeStep& step : result.plan.steps) {
    currentScore += step.score;
    if (!guideMode) level.AddExp(step.groupSize);
  }
  if (level.CheckLevelUp()) result.newLevel = level.level;
  result.trayFits = TrayFits();
  return result;
}

bool DiceGame::Rotate() {
  if (!tray) return false;
  const std::optional<ShapeMergedInfo> next = ShapeMergedUtils::GetRotatedShape(tray->Info());
  if (!next) return false;
  // Only the id changes. The numbers keep their order, so die i keeps its face and moves to cell i
  // of the next orientation.
  tray->shapeID = next->shapeID;
  return true;
}

TrayShapeMerged DiceGame::Refresh(bool byAdvert, const DiceRandom& rnd) {
  if (byAdvert) ++refreshTime;
  tray = DiceDealer::RefreshShape(board, currentScore, rnd);
  return *tray;
}

std::vector<DiceCell> DiceGame::Revive(bool useCoin) {
  // Both counters draw on one shared quota, which is not tested here; HasReviveQuota answers that.
  ++(useCoin ? coinReviveTime : adReviveTime);
  std::vector<DiceCell> removed;
  for (const DiceOnBoard& d : board.ClearBlockAround(REVIVE_CENTRE)) removed.push_back(d.cell);
  return removed;
}

bool DiceGame::TrayFits() const {
  return !tray || board.CanBePlaced(tray->Info());
}
