// The dice merge tutorial script.
#include "games/dice/rules/guide_merged_utils.h"

#include <algorithm>

namespace {

const std::vector<GuideInfoMerged>& Config() {
  // The inner lists are slot, shape id, face: {0, 1, 4} is slot 0, shape 1, a 4. Each drop relies
  // on the board its predecessors leave, so steps, targets and start board must be changed
  // together.
  static const std::vector<GuideInfoMerged> kSteps = {
      {0, 0, {{0, 1}}, {0, 1}, {0, 1, 1}, 600.f},  // a 1 joins two 1s
      {1, 0, {{1, 2}}, {1, 2}, {0, 1, 2}, 600.f},  // a 2 chains into a 4
      {2, 0, {{2, 2}}, {2, 2}, {0, 1, 4}, 600.f},  // a 4 chains into a 7
      {3, 0, {{2, 2}}, {2, 2}, {0, 1, 7}, 600.f},  // three 7s explode
      {4, -1, {}, {3, 3}, {}, 100.f},              // closing step
  };
  return kSteps;
}

struct GuideDie {
  int row, col, face;
};
// Entries are row, column, face. The third drop, a 4 on (2, 2), meets 4s at (2, 1) and (1, 2), the
// latter left by the second drop, then two 5s, then two 6s.
constexpr GuideDie kStartBoard[] = {{3, 1, 5}, {3, 2, 5}, {3, 3, 6}, {2, 1, 4}, {2, 2, 3},
                                    {2, 3, 6}, {1, 1, 2}, {1, 3, 3}, {1, 0, 1}, {0, 0, 1}};
constexpr GuideDie kSecondBoard[] = {{3, 1, 1}, {3, 2, 2}, {3, 3, 1}, {2, 1, 7},
                                     {2, 3, 7}, {1, 1, 1}, {1, 2, 2}, {1, 3, 1}};

template <size_t N>
DiceBoard Build(const GuideDie (&dice)[N]) {
  DiceBoard board;
  for (const GuideDie& d : dice) board.AddDice({d.row, d.col}, d.face);
  board.SortDiceLayout();
  return board;
}

}  // namespace

bool GuideInfoMerged::IsTarget(std::vector<DiceCell> cells) const {
  std::vector<DiceCell> targets = targetPositionOnBoard;
  // Both lists are copies, so sorting them leaves the caller's die order and the script untouched.
  std::sort(cells.begin(), cells.end());
  std::sort(targets.begin(), targets.end());
  // Without the empty test, no cells at all would match the closing step, which has no targets.
  return !cells.empty() && cells == targets;
}

int GuideMergedUtils::GetTotalSteps() {
  return static_cast<int>(Config().size());
}

GuideInfoMerged GuideMergedUtils::GetGuideStep(int i) {
  if (i < 0 || i >= GetTotalSteps()) return Config().back();
  return Config()[static_cast<size_t>(i)];
}

DiceBoard GuideMergedUtils::GetStartBoard() {
  return Build(kStartBoard);
}

DiceBoard GuideMergedUtils::GetSecondBoard() {
  return Build(kSecondBoard);
}
