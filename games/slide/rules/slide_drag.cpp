// Drag geometry of a sliding block.
#include "games/slide/rules/slide_drag.h"

#include <cmath>

float SlideDrag::BlockX(float homeX, float dx, int width, const DragBorders& borders) {
  const float span = UtilsSlide::BLOCK_WIDTH * static_cast<float>(width);
  float x = homeX + dx;
  if (x + span >= borders.rightX) x = borders.rightX - span;
  // The left limit is applied last, so it wins when the gap is narrower than the block.
  if (x <= borders.leftX) x = borders.leftX;
  for (int c = 0; c < UtilsSlide::COL_COUNT; ++c) {
    const float edge = UtilsSlide::ColumnLeftX(c);
    if (std::fabs(edge - x) <= SNAP_DISTANCE) return edge;
  }
  return x;
}

std::optional<int> SlideDrag::SettleColumn(float x) {
  // Edges stand 110 apart, so at most one is nearer than 55; x = -275 is exactly 55 from both -330
  // and -220 and settles nowhere.
  for (int c = 0; c < UtilsSlide::COL_COUNT; ++c)
    if (std::fabs(UtilsSlide::ColumnLeftX(c) - x) < SETTLE_DISTANCE) return c;
  return std::nullopt;
}

float SlideDrag::SettleSeconds(float x, int col) {
  return std::fabs(x - UtilsSlide::ColumnLeftX(col)) / SETTLE_SPEED;
}
