// Dice merge geometry, pips and the experience table.
#include "games/dice/rules/utils_merged.h"

#include <cmath>

namespace {

constexpr DicePoint kPips1[] = {{0, 0}};
constexpr DicePoint kPips2[] = {{-40, 40}, {40, -40}};
constexpr DicePoint kPips3[] = {{-40, 40}, {0, 0}, {40, -40}};
constexpr DicePoint kPips4[] = {{-40, 40}, {40, 40}, {-40, -40}, {40, -40}};
constexpr DicePoint kPips5[] = {{-40, 40}, {40, 40}, {0, 0}, {-40, -40}, {40, -40}};
constexpr DicePoint kPips6[] = {{-40, 45}, {40, 45}, {-40, 0}, {40, 0}, {-40, -45}, {40, -45}};
constexpr std::span<const DicePoint> kPips[] = {kPips1, kPips2, kPips3, kPips4, kPips5, kPips6};

// Points of the first levels, which follow no formula.
constexpr int kEarlyNeeds[] = {45, 60, 67, 75};  // levels 2 to 5

// Above level 10 the need is 2 x level plus an offset that steps up every 20 levels.
struct NeedBand {
  int lastLevel;
  int offset;
};
constexpr NeedBand kBands[] = {{20, 90}, {40, 97}, {60, 105}, {80, 112}, {100, 120}};

}  // namespace

std::optional<DiceCell> UtilsMerged::SnapCell(DicePoint boardPos) {
  const int col = static_cast<int>(std::lround(boardPos.x / BLOCK_SIZE)) + 2;
  const int row = static_cast<int>(std::lround(boardPos.y / BLOCK_SIZE)) + 2;
  if (!IsGridValid(row, col)) return std::nullopt;
  const DicePoint centre = GetBlockPos(row, col);
  if (std::fabs(centre.x - boardPos.x) >= SNAP_DISTANCE ||
      std::fabs(centre.y - boardPos.y) >= SNAP_DISTANCE)
    return std::nullopt;
  return DiceCell{row, col};
}

std::string UtilsMerged::GetGridName(int row, int col) {
  return std::to_string(row) + "_" + std::to_string(col);
}

std::span<const DicePoint> UtilsMerged::GetDiceDotPositions(int number) {
  if (number < 1 || number > 6) return {};
  return kPips[number - 1];
}

int UtilsMerged::GetExpNeedFor(int level) {
  if (level >= 2 && level <= 5) return kEarlyNeeds[level - 2];
  if (level <= 10) return level + 90;  // level 1 and 6 to 10 (and anything below 1)
  for (const NeedBand& band : kBands)
    if (level <= band.lastLevel) return 2 * level + band.offset;
  return static_cast<int>(std::floor(1.5 * level)) + 2 * level;
}
