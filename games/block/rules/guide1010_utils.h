// The block puzzle tutorial's fixed data: its steps (tray slot, target cells, pointer target and
// text height), the prepared board and the prepared tray.
#pragma once

#include <vector>

#include "games/block/rules/board1010.h"
#include "games/block/rules/tray1010.h"
#include "grid/coords.h"

// One step of the tutorial.
struct GuideInfo {
  int step = 0;
  // The tray slot the player must use; -1 for none.
  int shapeIndex = -1;
  // The cells the shape must cover, exactly.
  std::vector<Coords> targetPositionOnBoard;
  // The cell the pointer glides to.
  Coords cursorDestination;
  // Height of the text box above the board's centre, in board units.
  float textY = 0.f;
};

class Guide1010Utils {
 public:
  // Steps 0 and 1 are moves; step 2 closes the tutorial.
  static constexpr int STEP_COUNT = 3;
  static constexpr int LAST_MOVE_STEP = 1;
  // The first quest shape the tutorial gives, and its colour in the first-shape dialog.
  static constexpr int FIRST_SHAPE_ID = 1101;
  static constexpr int FIRST_SHAPE_COLOR = 2;

  // The step's entry; step 2's for a step out of range.
  static const GuideInfo& GetGuideInfo(int step);
  // The prepared board, 23 blocks in drawing order as listed by rows.
  static Board1010 GetGuideBoard();
  static std::vector<TrayShape1010> GetGuideTray();
};
