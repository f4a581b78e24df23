// A game as values: a drop settles at once with the next deal, score, experience and level; the
// tutorial gains nothing; the end test, revives and refreshes.
#include "games/dice/rules/dice_game.h"

#include <gtest/gtest.h>

#include "dice_test_support.h"

namespace {

TEST(DiceGameTest, ADropDealsFromTheBoardBeforeItsMergesAndSettlesAtOnce) {
  DiceGame game;
  game.board = BoardFrom({".....", ".....", ".....", ".....", "33..."});
  game.level = {1, 44};
  game.tray = TrayShapeMerged{0, 1, {3}};
  // The deal: a single die (draw 2); its face a shuffle of 1 to 3 whose keys put 3 first.
  ScriptedRandom rnd({2, 0, 5, 5, 0});
  const std::optional<DropResult> r = game.Drop({{0, 2}}, rnd.Fn());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->dealt, (TrayShapeMerged{0, 1, {3}}));  // the 3s were still on the board
  EXPECT_EQ(game.tray, r->dealt);
  EXPECT_EQ(game.currentScore, 9);
  EXPECT_EQ(r->newLevel, 2);
  EXPECT_EQ(game.level, (MergedLevel{2, 2}));
  EXPECT_EQ(Picture(game.board),
            (std::vector<std::string>{".....", ".....", ".....", ".....", "..4.."}));
  EXPECT_TRUE(r->trayFits);
  // A drop without a tray shape, or on a taken cell, does nothing.
  EXPECT_FALSE(game.Drop({{0, 2}}, rnd.Fn()));
  game.tray.reset();
  EXPECT_FALSE(game.Drop({{0, 0}}, rnd.Fn()));
}

TEST(DiceGameTest, TheTutorialScoresButDealsNothingAndGainsNoExperience) {
  DiceGame game;
  game.guideMode = true;
  game.board = BoardFrom({".....", ".....", ".....", ".....", "33..."});
  game.tray = TrayShapeMerged{0, 1, {3}};
  ScriptedRandom rnd({});
  const std::optional<DropResult> r = game.Drop({{0, 2}}, rnd.Fn());
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->dealt);
  EXPECT_FALSE(game.tray);
  EXPECT_EQ(game.currentScore, 9);
  EXPECT_EQ(game.level, (MergedLevel{1, 0}));
  EXPECT_TRUE(rnd.ranges.empty());
  EXPECT_FALSE(game.IsGameOver());
}

TEST(DiceGameTest, APairThatFitsNowhereEndsTheGameAndRevivesClearTheMiddle) {
  DiceGame game;
  game.board = BoardFrom({"1.121", "21212", "12.21", "21212", "1212."});
  game.tray = TrayShapeMerged{0, 11, {3, 4}};
  EXPECT_TRUE(game.IsGameOver());
  ASSERT_TRUE(game.Rotate());
  EXPECT_TRUE(game.IsGameOver());  // no orientation fits either
  EXPECT_EQ(game.RevivePrice(), 80);
  EXPECT_EQ(game.Revive(true).size(), 8u);  // (2, 2) was free
  EXPECT_FALSE(game.IsGameOver());
  EXPECT_EQ(game.coinReviveTime, 1);
  EXPECT_EQ(game.RevivePrice(), 160);
  game.Revive(false);
  EXPECT_FALSE(game.HasReviveQuota());
}

TEST(DiceGameTest, ARefreshDealsTheMostFrequentFaceAndCountsAdverts) {
  DiceGame game;
  game.board = BoardFrom({".....", ".....", "5....", "55...", "2...."});
  game.tray = TrayShapeMerged{0, 12, {1, 2}};
  ScriptedRandom rnd({});
  EXPECT_EQ(game.Refresh(false, rnd.Fn()), (TrayShapeMerged{0, 1, {5}}));
  EXPECT_EQ(game.refreshTime, 0);
  game.Refresh(true, rnd.Fn());
  EXPECT_EQ(game.refreshTime, 1);
  EXPECT_FALSE(game.Rotate());
}

}  // namespace
