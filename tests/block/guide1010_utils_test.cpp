// The tutorial's data: its two moves, played on its board with its tray, clear one row and then a
// row and a column together, and only on the cells each step names.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/block/rules/guide1010_utils.h"
#include "games/block/rules/utils1010.h"

namespace {

// The cells of the step's shape when its anchor lands on the target cell that the drawing order
// puts first, as the fit test finds them.
std::vector<Coords> PlayStep(Board1010& board, int step) {
  const GuideInfo& info = Guide1010Utils::GetGuideInfo(step);
  const TrayShape1010 entry = Guide1010Utils::GetGuideTray()[static_cast<size_t>(info.shapeIndex)];
  const Shape1010Info shape = Shape1010Utils::GetShapeInfo(entry.shapeId);
  for (Coords target : info.targetPositionOnBoard) {
    std::vector<Coords> cells =
        board.MatchShape(shape, Utils1010::GetBlockPos(target), &info.targetPositionOnBoard);
    if (!cells.empty()) {
      EXPECT_TRUE(board.PlaceShape(cells, entry.colorIndex));
      return cells;
    }
  }
  ADD_FAILURE() << "step " << step << "'s shape fits none of its targets";
  return {};
}

TEST(Guide1010UtilsTest, TheBoardLeavesOnlyTheTutorialsGapsInRowsTwoAndFour) {
  const Board1010 board = Guide1010Utils::GetGuideBoard();
  EXPECT_EQ(board.BlockCount(), 23);
  for (int col = 0; col < Utils1010::COLS; ++col) {
    EXPECT_EQ(board.IsOccupied(2, col), col != 8) << "row 2, column " << col;
    EXPECT_EQ(board.IsOccupied(4, col), col < 7) << "row 4, column " << col;
  }
  for (int row = 5; row < Utils1010::ROWS; ++row) EXPECT_TRUE(board.IsOccupied(row, 9));
}

TEST(Guide1010UtilsTest, StepZeroClearsRowTwoAndStepOneClearsRowFourWithColumnNine) {
  Board1010 board = Guide1010Utils::GetGuideBoard();
  ClearPlan1010 first = board.CheckMatchLine(PlayStep(board, 0));
  ASSERT_EQ(first.lines.size(), 1u);
  EXPECT_EQ(first.lines[0], (LineOfBoard{LineDirection::LINE_ROW, 2}));
  EXPECT_EQ(first.TotalScore(), 100);
  for (const CrushRemoval1010& removal : first.removals) board.RemoveBlock(removal.cell);

  ClearPlan1010 second = board.CheckMatchLine(PlayStep(board, 1));
  EXPECT_EQ(second.combo, 2);
  EXPECT_NE(
      std::find(second.lines.begin(), second.lines.end(), LineOfBoard{LineDirection::LINE_ROW, 4}),
      second.lines.end());
  EXPECT_NE(
      std::find(second.lines.begin(), second.lines.end(), LineOfBoard{LineDirection::LINE_COL, 9}),
      second.lines.end());
}

TEST(Guide1010UtilsTest, AStepShapeOffItsTargetsDoesNotFit) {
  const Board1010 board = Guide1010Utils::GetGuideBoard();
  const GuideInfo& step0 = Guide1010Utils::GetGuideInfo(0);
  // Shape 5 would also fit in column 7 of rows 5 to 7, but not for the tutorial.
  const Shape1010Info column = Shape1010Utils::GetShapeInfo(5);
  EXPECT_FALSE(board.MatchShape(column, Utils1010::GetBlockPos(7, 7)).empty());
  EXPECT_TRUE(
      board.MatchShape(column, Utils1010::GetBlockPos(7, 7), &step0.targetPositionOnBoard).empty());
}

TEST(Guide1010UtilsTest, StepsOutOfRangeReadAsTheClosingStep) {
  EXPECT_EQ(Guide1010Utils::GetGuideInfo(2).shapeIndex, -1);
  EXPECT_EQ(Guide1010Utils::GetGuideInfo(7).step, 2);
  EXPECT_EQ(Guide1010Utils::GetGuideInfo(-1).step, 2);
  EXPECT_EQ(Guide1010Utils::GetGuideInfo(1).cursorDestination, Coords(4, 9));
}

}  // namespace
