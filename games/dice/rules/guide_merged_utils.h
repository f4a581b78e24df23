// The dice merge tutorial's fixed data: four scripted single dice with their target cells, the
// closing step, and the two prepared boards.
#pragma once

#include <string_view>
#include <vector>

#include "games/dice/rules/dice_board.h"
#include "games/dice/rules/tray_merged.h"

struct GuideInfoMerged {
  int step = 0;
  // The tray slot the player must use; -1 for none.
  int shapeIndex = -1;
  // The cells the shape must land on, exactly.
  std::vector<DiceCell> targetPositionOnBoard;
  DiceCell cursorDestination;
  // Tray index, shape id, then the numbers; empty for the closing step.
  std::vector<int> shapeInfo;
  // Height of the text panel above the board's centre.
  float textY = 0.f;

  // The step's shape as a tray entry; nothing for the closing step.
  std::optional<TrayShapeMerged> Shape() const {
    return TrayShapeMerged::FromStoredList(shapeInfo);
  }
  // Whether landing cells are exactly the targets (in any order).
  bool IsTarget(std::vector<DiceCell> cells) const;
};

class GuideMergedUtils {
 public:
  // Before this step the second board replaces the first.
  static constexpr int SECOND_BOARD_STEP = 3;

  static int GetTotalSteps();
  // A copy of step i; the closing step for a step out of range.
  static GuideInfoMerged GetGuideStep(int i);
  // The board the tutorial starts on, and the one of its last drop (dice in listed order).
  static DiceBoard GetStartBoard();
  static DiceBoard GetSecondBoard();
};
