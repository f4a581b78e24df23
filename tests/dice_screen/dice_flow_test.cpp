// The dice screen in virtual time: a drop merges and is stored as it will settle before the
// animation ends, a tap turns a pair, a drop on a taken cell puts the shape back, and a pair that
// fits only when turned stays playable.
#include <gtest/gtest.h>

#include "dice_screen_fixture.h"

namespace dice_screen_test {
namespace {

class DiceFlowTest : public DiceScreenTest {};

TEST_F(DiceFlowTest, ADropMergesAndIsStoredAsItWillSettle) {
  SkipTutorial();
  SaveGame({0, 0, 2, 0, 1, 2, 3, 3, 5}, {0, 1, {2}}, 40);
  LaunchAndOpen();
  GameMergedController* screen = Controller();
  ASSERT_TRUE(screen->canOperate);

  DropOn({0, 2});
  // Right after the drop the store already holds the settled board, score and the next shape.
  EXPECT_FALSE(screen->canOperate);
  EXPECT_EQ(DataMergedUtils::GetBoardInfo(), (std::vector<int>{3, 3, 5, 0, 2, 3}));
  EXPECT_EQ(DataMergedUtils::GetCurrentScore(), 40 + 2 * 3);
  ASSERT_NE(BoardDie({0, 0}), nullptr) << "the merge has not played yet";
  Seconds(1.f);
  EXPECT_TRUE(screen->canOperate);
  EXPECT_EQ(BoardDie({0, 0}), nullptr);
  ASSERT_NE(BoardDie({0, 2}), nullptr);
  EXPECT_EQ(BoardDie({0, 2})->GetNumber(), 3);
  EXPECT_EQ(TextOf("textCurrent"), "46");
  ASSERT_NE(TrayShape(), nullptr);
  EXPECT_EQ(DataMergedUtils::GetTray(), (std::vector<TrayShapeMerged>{*screen->game().tray}));
  EXPECT_EQ(DataMergedUtils::GetExp(), 3);
}

TEST_F(DiceFlowTest, ATapTurnsAPairAndADropOnATakenCellPutsItBack) {
  SkipTutorial();
  SaveGame({2, 2, 6}, {0, 11, {3, 5}});
  LaunchAndOpen();
  TapShape();
  Seconds(0.3f);
  EXPECT_EQ(DataMergedUtils::GetTray(), (std::vector<TrayShapeMerged>{{0, 12, {3, 5}}}));
  EXPECT_TRUE(Controller()->canOperate);

  // Die 0 (the 3, now on top) over the 6: the pair goes back and nothing changes.
  DropOn({2, 2});
  Seconds(0.3f);
  EXPECT_TRUE(Controller()->canOperate);
  EXPECT_EQ(Board(), (std::vector<int>{2, 2, 6}));
  EXPECT_EQ(TrayShape()->node()->position().y, 0.f);
  DropOn({4, 2});
  Seconds(0.5f);
  EXPECT_EQ(Board(), (std::vector<int>{4, 2, 3, 3, 2, 5, 2, 2, 6}));
}

TEST_F(DiceFlowTest, APairThatFitsOnlyTurnedStaysEnabled) {
  SkipTutorial();
  // Column 4 is free from row 1 up; nothing else.
  std::vector<int> board;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (c < 4 || r == 0) board.insert(board.end(), {r, c, 1 + (r + c) % 2});
  SaveGame(board, {0, 11, {3, 4}});
  LaunchAndOpen();
  EXPECT_TRUE(TrayShape()->IsEnabled());
  EXPECT_FALSE(DataMergedUtils::IsGameOver());
  EXPECT_EQ(Find(GameMergedController::REVIVE_DIALOG), nullptr);
  Seconds(2.f);
  EXPECT_EQ(Find(GameMergedController::REVIVE_DIALOG), nullptr);
}

}  // namespace
}  // namespace dice_screen_test
