// Landings resolved on small boards: which block survives a merge, what it becomes, what falls,
// the order of a chain and when the turn ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "games/drop/rules/drop2048_utils.h"
#include "games/drop/rules/drop_turn.h"
#include "games/drop/rules/guide2048.h"

namespace {

using Cell = std::array<int, 3>;  // row, col, power
using Cells = std::vector<Cell>;

DropBoard MakeBoard(const Cells& cells) {
  DropBoard board;
  for (const auto& [row, col, power] : cells) EXPECT_TRUE(board.AddBlock(row, col, power));
  return board;
}

Cells Sorted(const DropBoard& board) {
  Cells cells;
  for (const DropBlock& b : board.blocks()) cells.push_back({b.row, b.col, b.power});
  std::sort(cells.begin(), cells.end());
  return cells;
}

// The landed block joins the board on top of its column, as the screen does at the landing.
int Land(DropBoard& board, int col, int power) {
  return *board.AddBlock(board.GetTargetRowOfCol(col), col, power, CombinePriority::DROP_BY_USER);
}

std::vector<Cell> Merges(const std::vector<DropStep>& steps) {
  std::vector<Cell> merges;
  for (const DropStep& s : steps)
    if (s.kind == DropStepKind::Merge) merges.push_back({s.merge.row, s.merge.col, s.merge.power});
  return merges;
}

TEST(DropTurnTest, LandingsSettleAsTheMergeRulesSay) {
  const struct {
    const char* what;
    Cells board;
    int col, power;
    Cells merges;  // cell and new power of each merge, in order
    Cells settled;
  } cases[] = {
      {"between two equal neighbours: power + 2 in the landing cell",
       {{0, 1, 1}, {0, 3, 1}},
       2,
       1,
       {{0, 2, 3}},
       {{0, 2, 3}}},
      {"three 4s make 16", {{0, 1, 2}, {0, 3, 2}}, 2, 2, {{0, 2, 4}}, {{0, 2, 4}}},
      {"on an equal block with an equal beside it: the lower block is the target, the block above "
       "the emptied cell falls",
       {{0, 2, 1}, {0, 3, 1}, {1, 3, 5}},
       2,
       1,
       {{0, 2, 3}},
       {{0, 2, 3}, {0, 3, 5}}},
      {"two equal: the dropped block survives in its landing cell, then falls into the freed cell",
       {{0, 2, 3}},
       2,
       3,
       {{1, 2, 4}},
       {{0, 2, 4}}},
      {"the search stops at the neighbours when two of them match",
       {{0, 0, 1}, {0, 1, 1}, {0, 3, 1}},
       2,
       1,
       {{0, 2, 3}},
       {{0, 0, 1}, {0, 2, 3}}},
      {"five blocks: the dropped one survives by priority",
       {{0, 2, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {0, 1, 3}, {0, 3, 4}},
       2,
       1,
       {{2, 2, 5}},
       {{0, 1, 3}, {0, 2, 5}, {0, 3, 4}}},
      {"the target is examined again after it fell, with its new value",
       {{0, 1, 4}, {0, 2, 3}},
       2,
       3,
       {{1, 2, 4}, {0, 2, 5}},
       {{0, 2, 5}}},
      {"blocks that fell are examined in column order",
       {{0, 1, 2}, {1, 1, 1}, {2, 1, 2}, {0, 2, 1}, {0, 3, 2}, {1, 3, 1}, {2, 3, 2}},
       2,
       1,
       {{1, 2, 4}, {1, 1, 3}, {1, 3, 3}},
       {{0, 1, 3}, {0, 2, 4}, {0, 3, 3}}},
      {"unequal neighbours: nothing merges",
       {{0, 1, 2}, {0, 2, 3}},
       2,
       1,
       {},
       {{0, 1, 2}, {0, 2, 3}, {1, 2, 1}}},
  };
  for (const auto& c : cases) {
    DropBoard board = MakeBoard(c.board);
    const std::vector<DropStep> steps = DropTurn::ResolveAll(board, Land(board, c.col, c.power));
    EXPECT_EQ(Merges(steps), c.merges) << c.what;
    EXPECT_EQ(Sorted(board), c.settled) << c.what;
    EXPECT_FALSE(steps.back().noMove) << c.what;
  }
}

TEST(DropTurnTest, StepsComeInLoopOrderWithTheirDelays) {
  // A dropped 8 on an 8: it merges in its landing cell and falls; it is queued twice (as the
  // survivor and as a block that fell), so it is examined twice before the turn ends.
  DropBoard board = MakeBoard({{0, 2, 3}});
  const int landed = Land(board, 2, 3);
  const std::vector<DropStep> steps = DropTurn::ResolveAll(board, landed);
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, DropStepKind::Merge);
  EXPECT_EQ(steps[0].merge.targetId, landed);
  EXPECT_EQ(steps[0].merge.absorbedIds.size(), 1u);
  EXPECT_FLOAT_EQ(steps[0].delay, DropTurn::AFTER_MERGE_DELAY);
  EXPECT_EQ(steps[1].kind, DropStepKind::Fall);
  EXPECT_EQ(steps[1].falls, (std::vector<DropFall>{{landed, 2, 1, 0}}));
  EXPECT_FLOAT_EQ(steps[1].delay, DropTurn::AFTER_FALL_DELAY);
  EXPECT_EQ(steps[2].kind, DropStepKind::Examine);
  EXPECT_FLOAT_EQ(steps[2].delay, 0.f);
  EXPECT_EQ(steps[3].kind, DropStepKind::Examine);
  EXPECT_EQ(steps[4].kind, DropStepKind::Stable);
  // The survivor is drawn on top of the others.
  EXPECT_EQ(board.blocks().back().id, landed);
}

TEST(DropTurnTest, TheGameEndsOnlyWhenTheStableBoardReachesTheTopRow) {
  // Column 2 holds rows 0 to 4; the new block comes to rest in row 5.
  const Cells column = {{0, 2, 1}, {1, 2, 2}, {2, 2, 3}, {3, 2, 4}, {4, 2, 5}};
  DropBoard merging = MakeBoard(column);
  const std::vector<DropStep> merged = DropTurn::ResolveAll(merging, Land(merging, 2, 5));
  EXPECT_FALSE(merged.back().noMove) << "a landing in row 5 that merges down leaves room";
  EXPECT_EQ(merging.GetMaxRowOnBoard(), 4);

  DropBoard stuck = MakeBoard(column);
  EXPECT_TRUE(DropTurn::ResolveAll(stuck, Land(stuck, 2, 1)).back().noMove);
  EXPECT_EQ(stuck.GetTargetRowOfCol(2), 6);
}

TEST(DropTurnTest, TheTutorialScriptMakes4Then16Then32) {
  DropBoard board;
  for (const Guide2048::Cell& c : Guide2048::START_BOARD) board.AddBlock(c.row, c.col, c.power);
  int score = 0;
  std::vector<int> made;
  for (const Guide2048::Drop& d : Guide2048::DROPS) {
    for (const DropStep& s : DropTurn::ResolveAll(board, Land(board, d.col, d.power))) {
      if (s.kind != DropStepKind::Merge) continue;
      made.push_back(s.merge.power);
      score += Drop2048Utils::GetScoreOfPower(s.merge.power);
    }
    board.ResetPriorities();
  }
  EXPECT_EQ(made, (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(score, 52);
  EXPECT_EQ(Sorted(board), (Cells{{0, 2, 5}}));
}

}  // namespace
