// The board's queries, the match search's reach, gravity, the revive's clearing and the stored
// form.
#include <gtest/gtest.h>

#include "games/drop/rules/drop_board.h"

namespace {

TEST(DropBoardTest, ColumnsRowsAndPowers) {
  DropBoard board;
  EXPECT_EQ(board.GetMaxRowOnBoard(), -1);
  EXPECT_EQ(board.GetMaxPowerOnBoard(), 0);
  EXPECT_EQ(board.GetTargetRowOfCol(0), 0);
  ASSERT_TRUE(board.AddBlock(0, 0, 3));
  ASSERT_TRUE(board.AddBlock(1, 0, 7));
  ASSERT_TRUE(board.AddBlock(0, 4, 2));
  EXPECT_EQ(board.GetTargetRowOfCol(0), 2);
  EXPECT_EQ(board.GetTargetRowOfCol(4), 1);
  EXPECT_EQ(board.GetMaxRowOnBoard(), 1);
  EXPECT_EQ(board.GetMaxPowerOnBoard(), 7);
  // Off the board, a taken cell and powers out of range are refused.
  EXPECT_FALSE(board.AddBlock(6, 0, 1));
  EXPECT_FALSE(board.AddBlock(0, 5, 1));
  EXPECT_FALSE(board.AddBlock(0, 0, 1));
  EXPECT_FALSE(board.AddBlock(2, 2, 0));
  EXPECT_FALSE(board.AddBlock(2, 2, DropBoard::MAX_POWER + 1));
  EXPECT_EQ(board.blocks().size(), 3u);
}

TEST(DropBoardTest, MatchSearchVisitsLeftRightBelowAboveAndOneStepFurther) {
  DropBoard board;
  const int below = *board.AddBlock(0, 2, 1);
  const int start = *board.AddBlock(1, 2, 1);
  const int belowLeft = *board.AddBlock(0, 1, 1);
  const int belowRight = *board.AddBlock(0, 3, 1);
  board.AddBlock(0, 0, 1);  // two steps from the only neighbour: out of reach
  board.AddBlock(1, 1, 2);  // beside the start, but a different number
  EXPECT_EQ(board.GetMatchListBy2(start), (std::vector<int>{start, below, belowLeft, belowRight}));
  EXPECT_TRUE(board.GetMatchListBy2(999).empty());
}

TEST(DropBoardTest, GravityFallsColumnByColumnBottomToTop) {
  DropBoard board;
  const int a = *board.AddBlock(3, 3, 1);
  const int b = *board.AddBlock(1, 0, 2);
  const int c = *board.AddBlock(5, 0, 3);
  board.AddBlock(0, 3, 4);
  EXPECT_EQ(board.CheckAvailableDrops(),
            (std::vector<DropFall>{{b, 0, 1, 0}, {c, 0, 5, 1}, {a, 3, 3, 1}}));
  EXPECT_EQ(board.FindBlock(c)->priority, CombinePriority::DROP_ON_CRUSH);
  EXPECT_TRUE(board.CheckAvailableDrops().empty());
  board.ResetPriorities();
  EXPECT_EQ(board.FindBlock(c)->priority, CombinePriority::STABLE);
}

TEST(DropBoardTest, PriorityOnlyRises) {
  DropBlock block;
  block.SetPriority(CombinePriority::DROP_BY_USER);
  block.SetPriority(CombinePriority::DROP_ON_CRUSH);
  EXPECT_EQ(block.priority, CombinePriority::DROP_BY_USER);
}

TEST(DropBoardTest, ReviveClearsRowsThreeToFiveAndKeepsTheRest) {
  DropBoard board;
  for (int row = 0; row < 6; ++row) board.AddBlock(row, 1, row + 1);
  board.AddBlock(2, 4, 9);
  board.AddBlock(4, 0, 9);
  EXPECT_EQ(board.RemoveRowsFrom(3).size(), 4u);
  EXPECT_EQ(board.ToStoredList(), (std::vector<int32_t>{0, 1, 1, 1, 1, 2, 2, 1, 3, 2, 4, 9}));
}

TEST(DropBoardTest, StoredFormRoundTripsAndRejectsDamage) {
  const std::vector<int32_t> stored = {0, 1, 1, 0, 4, 4};
  const std::optional<DropBoard> board = DropBoard::FromStoredList(stored);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->ToStoredList(), stored);
  const std::vector<std::vector<int32_t>> damaged = {
      {0, 1},              // not a whole triple
      {0, 1, 1, 0, 1, 2},  // the same cell twice
      {6, 0, 1},           // above the board
      {0, -1, 1},          // left of it
      {0, 0, 0},           // no such number
  };
  for (const auto& list : damaged) EXPECT_FALSE(DropBoard::FromStoredList(list)) << list.size();
}

}  // namespace
