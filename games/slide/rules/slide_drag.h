// Where a dragged block stands: held between its neighbours, snapped near a column edge, and the
// column it settles in when released.
#pragma once

#include <optional>

#include "games/slide/rules/utils_slide.h"

// How far a dragged block may go: the x of its left edge lies in [leftX, rightX - its width].
struct DragBorders {
  float leftX = -UtilsSlide::GetBoardWidth() / 2.f;
  float rightX = UtilsSlide::GetBoardWidth() / 2.f;
};

class SlideDrag {
 public:
  // Within this distance of a column's left edge the block snaps to it.
  static constexpr float SNAP_DISTANCE = 15.f;
  // A column whose left edge is nearer than this is where the block settles.
  static constexpr float SETTLE_DISTANCE = 55.f;
  // Units a released block travels per second on its way to its column.
  static constexpr float SETTLE_SPEED = 550.f;

  // The x of a block `width` cells wide whose home x is `homeX`, moved by `dx`.
  static float BlockX(float homeX, float dx, int width, const DragBorders& borders);
  // The column whose left edge is nearer than half a cell to x; nothing exactly between two.
  static std::optional<int> SettleColumn(float x);
  // The seconds a released block takes from x to its column's edge.
  static float SettleSeconds(float x, int col);
};
