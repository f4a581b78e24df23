// Board and tray geometry of the block puzzle.
#include "games/block/rules/utils1010.h"

#include <cmath>

Point1010 Utils1010::GetBlockPos(int row, int col) {
  return {(static_cast<float>(col) - 4.5f) * BLOCK_SIZE,
          (static_cast<float>(row) - 4.5f) * BLOCK_SIZE};
}

Point1010 Utils1010::GetShapeByIndex(int index) {
  return {static_cast<float>(index - 1) * SHAPE_SIZE, 0.f};
}

std::optional<Coords> Utils1010::SnapCell(Point1010 boardPos) {
  // The board spans [-500, 500) on both axes; the cell whose span holds the point is the only one
  // whose centre can be less than half a cell away.
  const float colF = std::floor((boardPos.x + 5.f * BLOCK_SIZE) / BLOCK_SIZE);
  const float rowF = std::floor((boardPos.y + 5.f * BLOCK_SIZE) / BLOCK_SIZE);
  if (!(colF >= 0.f && colF < COLS && rowF >= 0.f && rowF < ROWS)) return std::nullopt;
  const int row = static_cast<int>(rowF);
  const int col = static_cast<int>(colF);
  const Point1010 centre = GetBlockPos(row, col);
  if (std::fabs(boardPos.x - centre.x) >= SNAP_DISTANCE ||
      std::fabs(boardPos.y - centre.y) >= SNAP_DISTANCE)
    return std::nullopt;
  return Coords(row, col);
}

int Utils1010::CrushTextColor(int colorIndex) {
  return IsColorValid(colorIndex) ? CRUSH_TEXT_COLORS[static_cast<size_t>(colorIndex)]
                                  : CRUSH_TEXT_COLORS[0];
}

std::string Utils1010::GetGridName(int row, int col) {
  return std::to_string(row) + "_" + std::to_string(col);
}
