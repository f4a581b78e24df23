// The board: landing cells of a dragged shape, the fit check, the marks of dice that would merge,
// face counts, the drawing order and the stored board.
#include "games/dice/rules/dice_board.h"

#include <gtest/gtest.h>

#include "dice_test_support.h"

namespace {

ShapeMergedInfo Shape(int id) {
  return ShapeMergedUtils::GetShapeInfo(id);
}

TEST(DiceBoardTest, LandingCellsFollowEachDieAndNeedEveryDieOnAFreeCell) {
  const DiceBoard board = BoardFrom({".....", ".....", "..3..", ".....", "....."});
  const DicePoint centre22 = UtilsMerged::GetBlockPos(2, 2);
  const struct {
    int shape;
    DicePoint centre;
    std::vector<DiceCell> cells;
  } cases[] = {
      // A single die snaps within less than half a cell; exactly half way lands nowhere.
      {1, {-360.f + 89.f, -360.f - 89.f}, {{0, 0}}},
      {1, {-360.f + 90.f, -360.f}, {}},
      {1, centre22, {}},  // taken
      // A horizontal pair centred between (0, 0) and (0, 1): die 0 on the left.
      {11, {-270.f, -360.f}, {{0, 0}, {0, 1}}},
      {13, {-270.f, -360.f}, {{0, 1}, {0, 0}}},
      // Vertical pairs: 12 has die 0 on top, 14 at the bottom.
      {12, {0.f, -270.f}, {{1, 2}, {0, 2}}},
      {14, {0.f, -270.f}, {{0, 2}, {1, 2}}},
      {12, {0.f, -90.f}, {}},         // its top die would land on the 3
      {11, {360.f + 90.f, 0.f}, {}},  // the right die hangs off the board
  };
  for (const auto& c : cases)
    EXPECT_EQ(board.GetMatchedCoords(Shape(c.shape), c.centre), c.cells)
        << "shape " << c.shape << " at " << c.centre.x << "," << c.centre.y;
}

TEST(DiceBoardTest, APairThatFitsOnlyWhenTurnedStaysPlaceable) {
  // Free cells only in column 4, one above the other.
  const DiceBoard column = BoardFrom({"1111.", "2222.", "3333.", "4444.", "55555"});
  EXPECT_FALSE(column.HasSolutionForShape(Shape(11)));
  EXPECT_TRUE(column.HasSolutionForShape(Shape(12)));
  for (int id : {11, 12, 13, 14}) EXPECT_TRUE(column.CanBePlaced(Shape(id))) << id;
  EXPECT_TRUE(column.CanBePlaced(Shape(1)));

  // Single free cells apart: singles fit, no pair in any orientation.
  const DiceBoard scattered = BoardFrom({"1.111", "22222", "333.3", "44444", "5555."});
  EXPECT_TRUE(scattered.CanBePlaced(Shape(1)));
  for (int id : {11, 12, 13, 14}) EXPECT_FALSE(scattered.CanBePlaced(Shape(id))) << id;

  const DiceBoard full = BoardFrom({"12121", "21212", "12121", "21212", "12121"});
  EXPECT_FALSE(full.CanBePlaced(Shape(1)));
}

TEST(DiceBoardTest, MarksReachTheConnectedDiceOfTheLandingFace) {
  const DiceBoard board = BoardFrom({".....", "2....", "22.2.", "..3..", "2...."});
  // From (1, 1): (2, 1) then (2, 0) and (3, 0); (2, 3) is not connected, (0, 0) is diagonal.
  std::vector<DiceCell> found = board.GetMatchedNumberFrom({1, 1}, 2);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<DiceCell>{{2, 0}, {2, 1}, {3, 0}}));
  EXPECT_TRUE(board.GetMatchedNumberFrom({1, 1}, 4).empty());
}

TEST(DiceBoardTest, FaceCountsBreakTiesByDrawingOrder) {
  EXPECT_FALSE(DiceBoard{}.GetNumberWithMostAmount());
  EXPECT_EQ(DiceBoard{}.GetNumberWithSecondAmount(), -1);
  EXPECT_EQ(DiceBoard{}.GetMaxNumberOnBoard(), 0);
  // Top rows are drawn first: the 4 on row 3 is met before the 2s of row 1.
  const DiceBoard tie = BoardFrom({".....", "4.4..", ".....", "2.2.5", "....."});
  EXPECT_EQ(tie.GetNumberWithMostAmount(), 4);
  EXPECT_EQ(tie.GetNumberWithSecondAmount(), 2);
  EXPECT_EQ(tie.GetMaxNumberOnBoard(), 5);
  const DiceBoard one = BoardFrom({".....", ".....", "..6..", ".....", "....."});
  EXPECT_EQ(one.GetNumberWithSecondAmount(), -1);
}

TEST(DiceBoardTest, ADropIsSortedIntoDrawingOrderAndRefusedOnTakenCells) {
  DiceBoard board = BoardFrom({".....", ".....", ".....", "..1..", "....."});
  EXPECT_FALSE(board.PlaceShape({{1, 2}, {2, 2}}, {3, 4}));
  EXPECT_FALSE(board.PlaceShape({{0, 0}, {0, 0}}, {3, 4}));
  EXPECT_FALSE(board.PlaceShape({{0, 0}}, {}));
  EXPECT_EQ(board.DiceCount(), 1);
  ASSERT_TRUE(board.PlaceShape({{0, 0}, {2, 0}}, {3, 4}));
  EXPECT_EQ(board.ToStoredList(), (std::vector<int>{2, 0, 4, 1, 2, 1, 0, 0, 3}));
  EXPECT_EQ(board.GetBlock({2, 0})->mergePriority, 96);
  EXPECT_EQ(board.GetBlock({1, 2})->mergePriority, 0);
}

TEST(DiceBoardTest, StoredBoardKeepsItsGoodTriples) {
  const DiceBoard board = BoardFrom({".....", ".....", "....5", ".....", ".3..."});
  EXPECT_EQ(board.ToStoredList(), (std::vector<int>{2, 4, 5, 0, 1, 3}));
  bool damaged = true;
  EXPECT_EQ(DiceBoard::FromStoredList({0, 1, 3, 2, 4, 5}, &damaged).ToStoredList(),
            (std::vector<int>{0, 1, 3, 2, 4, 5}));
  EXPECT_FALSE(damaged);
  const struct {
    std::vector<int> list;
    std::vector<int> kept;
  } cases[] = {
      {{0, 1, 3, 2}, {0, 1, 3}},                 // a partial triple
      {{0, 1, 3, 0, 1, 4}, {0, 1, 3}},           // a cell twice
      {{5, 0, 1, 0, 0, 2}, {0, 0, 2}},           // off the board
      {{0, 0, 8, 0, 1, 0, 1, 1, 7}, {1, 1, 7}},  // faces outside 1 to 7
  };
  for (const auto& c : cases) {
    damaged = false;
    EXPECT_EQ(DiceBoard::FromStoredList(c.list, &damaged).ToStoredList(), c.kept);
    EXPECT_TRUE(damaged);
  }
}

TEST(DiceBoardTest, ClearingABlockTakesOnlyItsNineCells) {
  DiceBoard board = BoardFrom({"11111", "22222", "33333", "44444", "55555"});
  EXPECT_EQ(board.ClearBlockAround({2, 2}).size(), 9u);
  EXPECT_EQ(Picture(board),
            (std::vector<std::string>{"11111", "2...2", "3...3", "4...4", "55555"}));
  // A corner block has four cells; (1, 1) is already empty.
  EXPECT_EQ(board.ClearBlockAround({0, 0}).size(), 3u);
}

}  // namespace
