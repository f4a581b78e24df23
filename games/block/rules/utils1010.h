// Block puzzle constants, board and tray geometry, and the timing of a drop and its clear.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "grid/coords.h"

// A position in board or tray units (100 units between neighbouring cell centres).
struct Point1010 {
  float x = 0.f;
  float y = 0.f;
  bool operator==(const Point1010&) const = default;
};

class Utils1010 {
 public:
  static constexpr int ROWS = 10;
  static constexpr int COLS = 10;
  static constexpr float BLOCK_SIZE = 100.f;
  static constexpr float SHAPE_SIZE = 330.f;
  static constexpr float SHAPE_COUNT = 3.f;
  static constexpr int COLOR_TYPE = 8;
  static constexpr int REVIVE_TIME = 3;
  static constexpr int HAMMER_PRICE_BASE = 60;
  static constexpr int HAMMER_PRICE_STEP = 40;
  static constexpr int BASE_SCORE_ON_CRUSH = 10;
  static constexpr int SCORE_BONUS = 2500;
  static constexpr int SCORE_BONUS_COIN_BASE = 10;
  static constexpr int SCORE_BONUS_COIN_STEP = 5;
  static constexpr int SCORE_BONUS_MULTIPLY = 8;
  static constexpr int GUIDE_SHAPE_ID = 1100;

  // Tray slots as a count, for loops.
  static constexpr int SLOT_COUNT = 3;
  // A dragged shape's anchor snaps to a cell whose centre is less than this far on both axes.
  static constexpr float SNAP_DISTANCE = BLOCK_SIZE / 2.f;
  // Cell pitch and block scale of a shape resting in the tray, and of a shape being dragged.
  static constexpr float TRAY_BLOCK_PITCH = 60.f;
  static constexpr float DEFAULT_SCALE = 0.6f;
  static constexpr float SELECTED_SCALE = 0.85f;
  static constexpr float SCALE_DURING = 0.1f;
  // A picked shape's centre rises this far above the finger.
  static constexpr float SELECT_LIFT = 350.f;
  // A rotatable shape is picked up (not turned) once the finger moved this far from the touch
  // start.
  static constexpr float ROTATE_DRAG_THRESHOLD = 10.f;

  // Seconds from a drop to its line check.
  static constexpr float LINE_CHECK_DELAY = 0.15f;
  // Seconds per cell of distance between a crush source and a crush effect.
  static constexpr float CRUSH_STEP_DELAY = 0.06f;
  // Seconds after the last removal of a clear before the move ends.
  static constexpr float NEXT_ROUND_DELAY = 1.f;
  // Seconds after the score-bonus reward before the end test runs again.
  static constexpr float GAME_OVER_RECHECK_DELAY = 1.f;

  // Points text colour (0xRRGGBB) of a crush effect, by block colour index.
  static constexpr std::array<int, COLOR_TYPE> CRUSH_TEXT_COLORS = {
      0x4ED9FF, 0xADFD3B, 0xFFFF4F, 0xFFAD2D, 0xFE596E, 0xFF66E5, 0xFE596E, 0xFF66E5};

  // Centre of a cell in the board's space: the board is centred, row 0 at the bottom.
  static Point1010 GetBlockPos(int row, int col);
  static Point1010 GetBlockPos(Coords cell) { return GetBlockPos(cell.row(), cell.col()); }
  // Centre of tray slot 0, 1 or 2 in the tray's space.
  static Point1010 GetShapeByIndex(int index);
  static constexpr bool IsGridValid(int row, int col) {
    return row >= 0 && row < ROWS && col >= 0 && col < COLS;
  }
  static constexpr bool IsGridValid(Coords cell) { return IsGridValid(cell.row(), cell.col()); }
  static constexpr bool IsColorValid(int color) { return color >= 0 && color < COLOR_TYPE; }
  // The cell whose centre lies less than half a cell from the point on both axes; nothing when
  // the point is exactly between cells or off the board.
  static std::optional<Coords> SnapCell(Point1010 boardPos);
  // Points text colour of a crush effect; colour 0's for an index out of range.
  static int CrushTextColor(int colorIndex);
  // The name of a board block or background cell: row "_" col, e.g. "3_7".
  static std::string GetGridName(int row, int col);
};
