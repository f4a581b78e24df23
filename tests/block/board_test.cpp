// The board: the snap and fit test, placement and drawing order, the line check with its
// distances, timing and score, the solution check and the stored board and tray.
#include "games/block/rules/board1010.h"

#include <gtest/gtest.h>

#include <set>

#include "games/block/rules/tray1010.h"

namespace {

Shape1010Info Shape(int id) {
  return Shape1010Utils::GetShapeInfo(id);
}

// Fills every listed cell with colour 1, except those in `holes`.
void Fill(Board1010& board, const std::vector<Coords>& cells, const std::set<Coords>& holes = {}) {
  for (Coords c : cells)
    if (!holes.count(c)) board.AddBlock(c, 1);
}

std::vector<Coords> Row(int r) {
  std::vector<Coords> cells;
  for (int c = 0; c < 10; ++c) cells.emplace_back(r, c);
  return cells;
}

std::vector<Coords> Col(int c) {
  std::vector<Coords> cells;
  for (int r = 0; r < 10; ++r) cells.emplace_back(r, c);
  return cells;
}

// Drops the shape with its anchor on the centre of `anchorCell`, as the screen does, and runs the
// line check.
ClearPlan1010 Drop(Board1010& board, int shapeId, Coords anchorCell, int colour = 2) {
  const std::vector<Coords> grids =
      board.MatchShape(Shape(shapeId), Utils1010::GetBlockPos(anchorCell));
  EXPECT_FALSE(grids.empty()) << "shape " << shapeId << " does not fit";
  EXPECT_TRUE(board.PlaceShape(grids, colour));
  return board.CheckMatchLine(grids);
}

TEST(SnapTest, AnchorSnapsWithinHalfACellOnBothAxes) {
  struct Case {
    float dx, dy;
    bool fits;
  };
  const Case cases[] = {{0, 0, true},    {49, 49, true}, {-49, -49, true}, {49.9f, 0, true},
                        {50, 50, false}, {50, 0, false}, {0, -50, false},  {-50, 49, false}};
  Board1010 board;
  const Point1010 centre = Utils1010::GetBlockPos(3, 4);
  for (const Case& c : cases) {
    const std::vector<Coords> grids =
        board.MatchShape(Shape(1), {centre.x + c.dx, centre.y + c.dy});
    EXPECT_EQ(!grids.empty(), c.fits) << c.dx << "," << c.dy;
    if (c.fits) {
      EXPECT_EQ(grids, (std::vector<Coords>{{3, 4}}));
    }
  }
}

TEST(SnapTest, SnapSearchIsAPureFunctionOfTheAnchorPosition) {
  EXPECT_EQ(Utils1010::SnapCell({-499.f, -401.f}), Coords(0, 0));
  EXPECT_EQ(Utils1010::SnapCell({499.f, 499.f}), Coords(9, 9));
  EXPECT_EQ(Utils1010::SnapCell({-500.f, 0.f}), std::nullopt);
  EXPECT_EQ(Utils1010::SnapCell({0.f, 0.f}), std::nullopt);  // the corner of four cells
  EXPECT_EQ(Utils1010::SnapCell({520.f, 0.f + 50.f}), std::nullopt);
  EXPECT_EQ(Utils1010::SnapCell({-351.f, 449.f}), Coords(9, 1));
}

TEST(FitTest, CoveredCellsStartWithTheAnchorThenFollowDrawingOrder) {
  Board1010 board;
  // 17's anchor is its top right cell (2,2); put it on (5,5).
  const std::vector<Coords> grids = board.MatchShape(Shape(17), Utils1010::GetBlockPos(5, 5));
  EXPECT_EQ(grids, (std::vector<Coords>{{5, 5}, {5, 4}, {5, 3}, {4, 5}, {3, 5}}));
}

TEST(FitTest, ABlockOffTheBoardOrOnAnOccupiedCellMeansNoFit) {
  Board1010 board;
  // The bar of five, anchored on its right end at column 3, would reach column -1.
  EXPECT_TRUE(board.MatchShape(Shape(8), Utils1010::GetBlockPos(0, 3)).empty());
  EXPECT_FALSE(board.MatchShape(Shape(8), Utils1010::GetBlockPos(0, 4)).empty());
  board.AddBlock({0, 2}, 0);
  EXPECT_TRUE(board.MatchShape(Shape(8), Utils1010::GetBlockPos(0, 4)).empty());
  // The anchor's own cell taken.
  EXPECT_TRUE(board.MatchShape(Shape(1), Utils1010::GetBlockPos(0, 2)).empty());
}

TEST(FitTest, RequiredCellsMustBeCoveredExactly) {
  Board1010 board;
  const std::vector<Coords> targets = {{1, 8}, {2, 8}, {3, 8}};
  EXPECT_FALSE(board.MatchShape(Shape(5), Utils1010::GetBlockPos(3, 8), &targets).empty());
  EXPECT_TRUE(board.MatchShape(Shape(5), Utils1010::GetBlockPos(4, 8), &targets).empty());
  EXPECT_TRUE(board.MatchShape(Shape(4), Utils1010::GetBlockPos(3, 8), &targets).empty());
}

TEST(DrawingOrderTest, EachDropOrdersTheBoardByDescendingRowReversingEachRow) {
  Board1010 board;
  board.AddBlock({0, 3}, 0);
  board.AddBlock({2, 3}, 5);
  board.SortBlockLayout();
  EXPECT_EQ(board.ToStoredList(), (std::vector<int32_t>{2, 3, 5, 0, 3, 0}));

  // A drop appends the shape's blocks in its drawing order, then sorts the whole board.
  Board1010 b2;
  b2.AddBlock({0, 0}, 1);
  b2.AddBlock({0, 1}, 1);
  b2.AddBlock({1, 5}, 1);
  ASSERT_TRUE(b2.PlaceShape({{0, 3}, {0, 2}}, 4));
  // Row 0 was 0,0 0,1 0,3 0,2 before the sort; reversed after it, below row 1.
  EXPECT_EQ(b2.ToStoredList(), (std::vector<int32_t>{1, 5, 1, 0, 2, 4, 0, 3, 4, 0, 1, 1, 0, 0, 1}));
}

TEST(DrawingOrderTest, APlacementOnATakenCellChangesNothing) {
  Board1010 board;
  board.AddBlock({4, 4}, 1);
  EXPECT_FALSE(board.PlaceShape({{4, 5}, {4, 4}}, 2));
  EXPECT_FALSE(board.PlaceShape({{4, 5}, {4, 5}}, 2));
  EXPECT_FALSE(board.PlaceShape({{4, 10}}, 2));
  EXPECT_EQ(board.BlockCount(), 1);
  EXPECT_FALSE(board.IsOccupied(4, 5));
}

struct ScoreCase {
  const char* name;
  std::vector<Coords> prefilled;
  std::set<Coords> holes;
  int shapeId;
  Coords anchor;
  int combo;
  int effects;
  int score;
};

class LineScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(LineScoreTest, ScoresTenTimesComboPerEffect) {
  const ScoreCase& c = GetParam();
  Board1010 board;
  Fill(board, c.prefilled, c.holes);
  const ClearPlan1010 plan = Drop(board, c.shapeId, c.anchor);
  EXPECT_EQ(plan.combo, c.combo);
  EXPECT_EQ(static_cast<int>(plan.effects.size()), c.effects);
  EXPECT_EQ(plan.TotalScore(), c.score);
  for (const CrushEffect1010& e : plan.effects) EXPECT_EQ(e.score, 10 * c.combo);
}

std::vector<Coords> Join(std::vector<Coords> a, const std::vector<Coords>& b) {
  for (Coords c : b)
    if (std::find(a.begin(), a.end(), c) == a.end()) a.push_back(c);
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineScoreTest,
    ::testing::Values(
        ScoreCase{"OneRow", Row(0), {{0, 4}}, 1, {0, 4}, 1, 10, 100},
        ScoreCase{"TwoRows", Join(Row(3), Row(4)), {{3, 6}, {4, 6}}, 3, {4, 6}, 2, 20, 400},
        // The dropped cell completes both lines and is the one source of both.
        ScoreCase{
            "RowAndColumnThroughOneCell", Join(Row(5), Col(2)), {{5, 2}}, 1, {5, 2}, 2, 19, 380},
        // 2201 completes row 2 from (2,0) and column 2 from (1,2): the crossing (2,2) is 2 from
        // one source and 1 from the other, so it shows two effects.
        ScoreCase{"CrossingAtTwoDistances",
                  Join(Row(2), Col(2)),
                  {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}},
                  2201,
                  {2, 0},
                  2,
                  20,
                  400},
        ScoreCase{"NoFullLine", Row(0), {{0, 4}, {0, 5}}, 1, {0, 4}, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(LineCheckTest, ARowClearedFromItsEndRemovesTheFarthestBlockAfter054Seconds) {
  Board1010 board;
  Fill(board, Row(0), {{0, 0}});
  const ClearPlan1010 plan = Drop(board, 1, {0, 0});
  ASSERT_EQ(plan.lines, (std::vector<LineOfBoard>{{LineDirection::LINE_ROW, 0}}));
  ASSERT_EQ(plan.effects.size(), 10u);
  for (int d = 0; d < 10; ++d) {
    EXPECT_EQ(plan.effects[d].cell, Coords(0, d));
    EXPECT_EQ(plan.effects[d].distance, d);
    EXPECT_FLOAT_EQ(plan.effects[d].delay, 0.06f * static_cast<float>(d));
  }
  ASSERT_EQ(plan.removals.back().cell, Coords(0, 9));
  EXPECT_FLOAT_EQ(plan.removals.back().delay, 0.54f);
  EXPECT_FLOAT_EQ(plan.crushDelay, 0.54f);
}

TEST(LineCheckTest, DistancesRunOutwardsFromASourceInTheMiddle) {
  Board1010 board;
  Fill(board, Col(7), {{6, 7}});
  const ClearPlan1010 plan = Drop(board, 1, {6, 7});
  ASSERT_EQ(plan.lines, (std::vector<LineOfBoard>{{LineDirection::LINE_COL, 7}}));
  for (int r = 0; r < 10; ++r)
    EXPECT_EQ(board.GetBlock({r, 7})->distanceToCrushSource, std::vector<int>{std::abs(r - 6)});
  EXPECT_FLOAT_EQ(plan.crushDelay, 0.36f);
}

TEST(LineCheckTest, ClearedBlocksKeepTheirCellsUntilRemoved) {
  Board1010 board;
  Fill(board, Row(0), {{0, 4}});
  board.AddBlock({1, 4}, 3);
  const ClearPlan1010 plan = Drop(board, 1, {0, 4});
  EXPECT_TRUE(board.HasCrushingBlocks());
  EXPECT_TRUE(board.IsOccupied(0, 9));
  // Row 0 is still taken: the first free run of five is on row 1 right of (1,4).
  EXPECT_EQ(board.FindPlacement(Shape(8)), Coords(1, 5));
  // Blocks being cleared are not stored.
  EXPECT_EQ(board.ToStoredList(), (std::vector<int32_t>{1, 4, 3}));
  for (const CrushRemoval1010& r : plan.removals) EXPECT_TRUE(board.RemoveBlock(r.cell));
  EXPECT_FALSE(board.HasCrushingBlocks());
  EXPECT_EQ(board.BlockCount(), 1);
  EXPECT_FALSE(board.RemoveBlock({0, 0}));
}

TEST(LineCheckTest, BlocksStillBeingClearedFillALineButGiveNoSecondEffect) {
  Board1010 board;
  Fill(board, Join(Row(0), Col(0)), {{0, 5}, {9, 0}});
  const ClearPlan1010 first = Drop(board, 1, {0, 5});
  EXPECT_EQ(first.effects.size(), 10u);
  // Column 0 is full again through (0,0), which is still being cleared.
  const ClearPlan1010 second = Drop(board, 1, {9, 0});
  EXPECT_EQ(second.lines, (std::vector<LineOfBoard>{{LineDirection::LINE_COL, 0}}));
  EXPECT_EQ(second.effects.size(), 9u);
  for (const CrushEffect1010& e : second.effects) EXPECT_NE(e.cell, Coords(0, 0));
}

TEST(SolutionCheckTest, ARotatableShapeThatFitsOnlyWhenTurnedStaysEnabled) {
  // Only row 0, columns 0 to 3 are free: a bar of four fits lying, not standing.
  Board1010 board;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c)
      if (r > 0 || c > 3) board.AddBlock({r, c}, 0);
  EXPECT_EQ(Tray1010::SolutionCheck(board, Shape(3502)), (ShapeEnableState{true, false}));
  EXPECT_EQ(Tray1010::SolutionCheck(board, Shape(7)), (ShapeEnableState{false, true}));
  EXPECT_EQ(Tray1010::SolutionCheck(board, Shape(6)), (ShapeEnableState{true, true}));
  // Nothing of five cells fits in either orientation: disabled, offering the hammer.
  const ShapeEnableState five = Tray1010::SolutionCheck(board, Shape(3601));
  EXPECT_EQ(five, (ShapeEnableState{false, true}));
  EXPECT_TRUE(five.HammerShown(1));
  EXPECT_FALSE(five.HammerShown(0));
  EXPECT_FALSE(Tray1010::IsGameOver(Tray1010::SolutionCheck(board, {{0, 7, 1}, {1, 3502, 2}})));
  EXPECT_TRUE(Tray1010::IsGameOver(Tray1010::SolutionCheck(board, {{0, 7, 1}, {2, 3601, 2}})));
}

TEST(SolutionCheckTest, FindsTheFirstPlacementInScanOrder) {
  Board1010 board;
  Fill(board, Row(0), {{0, 8}, {0, 9}});
  EXPECT_EQ(board.FindPlacement(Shape(2)), Coords(0, 8));
  EXPECT_EQ(board.FindPlacement(Shape(4)), Coords(1, 0));
  EXPECT_EQ(board.FindPlacement(Shape(9)), Coords(0, 8));
  // Rows 4 and 9 taken as well: no five rows free in any column, while lying bars still fit.
  Fill(board, Row(4));
  Fill(board, Row(9));
  EXPECT_EQ(board.FindPlacement(Shape(9)), std::nullopt);
  EXPECT_FALSE(board.CanBePlaced(Shape(9)));
  EXPECT_TRUE(board.CanBePlaced(Shape(3602)));
  EXPECT_FALSE(board.HasSolutionForShape(Shape(3602)));
}

TEST(StoredBoardTest, RoundTripsInDrawingOrder) {
  Board1010 board;
  ASSERT_TRUE(board.AddBlock({0, 0}, 0));
  EXPECT_EQ(board.ToStoredList(), (std::vector<int32_t>{0, 0, 0}));
  const std::vector<int32_t> list = {9, 9, 7, 2, 3, 5, 0, 3, 0, 2, 4, 1};
  const Board1010 read = Board1010::FromStoredList(list);
  EXPECT_EQ(read.ToStoredList(), list);
  EXPECT_EQ(read.GetBlock({2, 3})->colorIndex, 5);
  EXPECT_TRUE(Board1010::FromStoredList({}).blocks().empty());
}

// A triple that makes no block is left out and counted; the others are placed.
TEST(StoredBoardTest, DamagedTriplesAreLeftOut) {
  struct Case {
    std::vector<int32_t> list, read;
    int damaged;
  };
  const Case cases[] = {
      {{0, 0}, {}, 1},
      {{10, 0, 1, 2, 2, 2}, {2, 2, 2}, 1},
      {{0, -1, 1}, {}, 1},
      {{0, 0, 8, 0, 0, -1, 4, 4, 4}, {4, 4, 4}, 2},
      {{1, 1, 1, 1, 1, 2}, {1, 1, 1}, 1},
      {{1, 1, 1, 5}, {1, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    int damaged = 0;
    EXPECT_EQ(Board1010::FromStoredList(c.list, &damaged).ToStoredList(), c.read)
        << ::testing::PrintToString(c.list);
    EXPECT_EQ(damaged, c.damaged) << ::testing::PrintToString(c.list);
  }
}

TEST(StoredTrayTest, RoundTripsInTrayOrder) {
  const std::vector<int32_t> list = {0, 14, 3, 2, 1102, 6};
  int damaged = 0;
  const auto tray = Tray1010::FromStoredList(list, &damaged);
  EXPECT_EQ(tray, (std::vector<TrayShape1010>{{0, 14, 3}, {2, 1102, 6}}));
  EXPECT_EQ(Tray1010::ToStoredList(tray), list);
  EXPECT_EQ(damaged, 0);
  const std::vector<int32_t> reordered = {2, 5, 1, 0, 19, 0, 1, 3601, 7};
  EXPECT_EQ(Tray1010::ToStoredList(Tray1010::FromStoredList(reordered)), reordered);
}

// A slot that cannot be read is left out; an unknown shape id reads as shape 1, as the catalogue's
// lookup does.
TEST(StoredTrayTest, DamagedSlotsAreLeftOutAndUnknownShapesReadAsTheFirst) {
  struct Case {
    std::vector<int32_t> list, read;
    int damaged;
  };
  const Case cases[] = {
      {{0, 14}, {}, 1},
      {{3, 14, 1, 0, 14, 2}, {0, 14, 2}, 1},
      {{-1, 14, 1}, {}, 1},
      {{0, 20, 1, 1, 1100, 2, 2, 14, 3}, {0, 1, 1, 1, 1, 2, 2, 14, 3}, 2},
      {{0, 14, 8, 1, 14, -1}, {}, 2},
      {{0, 14, 1, 0, 2, 2}, {0, 14, 1}, 1},
      {{0, 1, 1, 1, 1, 1, 2, 1, 1, 0, 1, 1}, {0, 1, 1, 1, 1, 1, 2, 1, 1}, 1},
  };
  for (const Case& c : cases) {
    int damaged = 0;
    EXPECT_EQ(Tray1010::ToStoredList(Tray1010::FromStoredList(c.list, &damaged)), c.read)
        << ::testing::PrintToString(c.list);
    EXPECT_EQ(damaged, c.damaged) << ::testing::PrintToString(c.list);
  }
}

}  // namespace
