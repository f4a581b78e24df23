// The tutorial's steps, board and tray.
#include "games/block/rules/guide1010_utils.h"

#include <array>

namespace {

// GetGuideBoard hands these entries to AddBlock in turn, so their order in kBoard becomes the
// drawing order.
struct GuideBlock {
  int row, col, color;
};

// Row 2 lacks only column 8, which step 0 covers with (2,8). Once that row has cleared, taking
// (2,9) with it, step 1 fills row 4 and column 9 in one drop, so the board and the step targets
// have to change together.
constexpr std::array<GuideBlock, 23> kBoard = {{
    {0, 9, 1}, {1, 9, 1},                                                         //
    {2, 0, 1}, {2, 1, 2}, {2, 2, 1}, {2, 3, 3}, {2, 4, 2}, {2, 5, 4},             //
    {2, 6, 4}, {2, 7, 4}, {2, 9, 1},                                              //
    {4, 0, 3}, {4, 1, 2}, {4, 2, 4}, {4, 3, 2}, {4, 4, 4}, {4, 5, 2}, {4, 6, 2},  //
    {5, 9, 5}, {6, 9, 5}, {7, 9, 2}, {8, 9, 3}, {9, 9, 3},
}};

const std::array<GuideInfo, Guide1010Utils::STEP_COUNT>& Steps() {
  static const std::array<GuideInfo, Guide1010Utils::STEP_COUNT> steps = {{
      {0, 0, {{1, 8}, {2, 8}, {3, 8}}, {2, 8}, 200.f},
      {1, 1, {{2, 9}, {3, 9}, {4, 7}, {4, 8}, {4, 9}}, {4, 9}, 300.f},
      {2, -1, {}, {0, 0}, 100.f},
  }};
  return steps;
}

}  // namespace

const GuideInfo& Guide1010Utils::GetGuideInfo(int step) {
  const auto& steps = Steps();
  // The range test comes before the cast because a negative step turned into size_t would be a
  // huge index.
  return step >= 0 && step < STEP_COUNT ? steps[static_cast<size_t>(step)] : steps.back();
}

Board1010 Guide1010Utils::GetGuideBoard() {
  Board1010 board;
  for (const GuideBlock& b : kBoard) board.AddBlock(Coords(b.row, b.col), b.color);
  return board;
}

std::vector<TrayShape1010> Guide1010Utils::GetGuideTray() {
  return {{0, 5, 1}, {1, 17, 3}, {2, 14, 5}};
}
