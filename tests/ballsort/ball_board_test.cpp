// Play rules: where a ball may go, taps, landing flights, the no-move test, undo and the extra
// bottle.
#include <gtest/gtest.h>

#include "games/ballsort/rules/ball_board.h"

namespace {

using Bottles = std::vector<std::vector<int>>;

TEST(BallBoardTest, AcceptRule) {
  // Bottles of 3: empty, top 1 with room, top 2 with room, full, complete.
  const BallBoard board(3, Bottles{{}, {2, 1}, {1, 2}, {1, 2, 1}, {3, 3, 3}});
  const struct {
    int bottle, color;
    bool accepts;
  } cases[] = {
      {0, 1, true}, {0, 2, true},   // an empty bottle takes any colour
      {1, 1, true}, {1, 2, false},  // only the top colour
      {2, 2, true}, {2, 1, false}, {3, 1, false}, {4, 3, false},  // nothing goes into a full bottle
  };
  for (const auto& c : cases) {
    EXPECT_EQ(board.Accepts(c.bottle, c.color), c.accepts) << c.bottle << " " << c.color;
  }
  EXPECT_EQ(board.TopColor(0), ALL_COLOR);
  EXPECT_FALSE(board.CanSelect(0));  // empty
  EXPECT_FALSE(board.CanSelect(4));  // complete
  EXPECT_TRUE(board.CanSelect(3));
  EXPECT_TRUE(board.CanMove(3, 1));
  EXPECT_FALSE(board.CanMove(3, 2));
  EXPECT_FALSE(board.CanMove(3, 3));
  EXPECT_FALSE(board.CanMove(4, 0));  // a complete bottle is never a source
  EXPECT_FALSE(board.CanMove(9, 0));
}

TEST(BallBoardTest, TapsSelectMoveSwitchAndIgnore) {
  BallBoard board(3, Bottles{{1, 2}, {2}, {1, 1, 1}, {}, {3, 2, 1}});
  EXPECT_EQ(board.Tap(3).outcome, TapOutcome::Nothing);  // empty
  EXPECT_EQ(board.Tap(2).outcome, TapOutcome::Nothing);  // complete
  EXPECT_EQ(board.Tap(0).outcome, TapOutcome::Select);
  EXPECT_EQ(board.currentBottle(), 0);
  EXPECT_EQ(board.Tap(0).outcome, TapOutcome::Deselect);
  EXPECT_EQ(board.currentBottle(), -1);
  board.Tap(0);
  // Bottle 4 shows 1, not the selected 2, and is neither empty nor complete: selection moves.
  const TapResult switched = board.Tap(4);
  EXPECT_EQ(switched.outcome, TapOutcome::Switch);
  EXPECT_EQ(switched.previous, 0);
  EXPECT_EQ(board.currentBottle(), 4);
  // The complete bottle refuses the ball and cannot be selected: nothing happens.
  EXPECT_EQ(board.Tap(2).outcome, TapOutcome::Nothing);
  EXPECT_EQ(board.currentBottle(), 4);
  const TapResult moved = board.Tap(3);  // any colour goes into an empty bottle
  EXPECT_EQ(moved.outcome, TapOutcome::Move);
  EXPECT_EQ(moved.move, (MoveAction{4, 3, 1}));
  EXPECT_EQ(board.currentBottle(), -1);
  EXPECT_EQ(board.Balls(3), (std::vector<int>{1}));
  EXPECT_EQ(board.moveHistory().size(), 1u);
}

TEST(BallBoardTest, AFlyingBallCountsAtOnceButCompletesOnlyWhenLanded) {
  BallBoard board(3, Bottles{{1, 1}, {2, 1}, {2, 2}});
  board.Tap(1);
  const TapResult moved = board.Tap(0);
  ASSERT_EQ(moved.outcome, TapOutcome::Move);
  EXPECT_TRUE(board.IsFull(0));
  EXPECT_EQ(board.TopColor(0), 1);
  EXPECT_FALSE(board.IsComplete(0));
  EXPECT_FALSE(board.CanSelect(0));  // a ball is flying in
  EXPECT_FALSE(board.IsSolved());
  EXPECT_TRUE(board.AnyFlying());
  board.Land(0);
  EXPECT_TRUE(board.IsComplete(0));
  EXPECT_FALSE(board.AnyFlying());
  board.Land(0);  // a stray landing changes nothing
  EXPECT_EQ(board.MovingIn(0), 0);
}

TEST(BallBoardTest, NoMoveTest) {
  const struct {
    Bottles bottles;
    bool hasMove;
  } cases[] = {
      {{{1, 2}, {2, 1}}, false},     // both full, tops differ
      {{{1, 2}, {2, 1}, {}}, true},  // an empty bottle
      {{{1, 2}, {2}}, true},         // room under a matching top
      {{{1, 2}, {1, 2}}, false},     // matching tops, but both full
      {{{1, 1}, {2, 2}}, false},     // sorted and full
      {{{1, 2}, {2, 1}, {3, 3}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BallBoard(2, c.bottles).HasMove(), c.hasMove);
  }
}

TEST(BallBoardTest, UndoTakesBackTheMoveThatCompletedABottle) {
  BallBoard board(3, Bottles{{1, 1}, {2, 1}, {2, 2}});
  ASSERT_TRUE(board.Move(1, 0));
  EXPECT_TRUE(board.IsComplete(0));
  board.Tap(2);
  const auto undone = board.Undo();
  ASSERT_TRUE(undone);
  EXPECT_EQ(*undone, (MoveAction{1, 0, 1}));
  EXPECT_FALSE(board.IsComplete(0));
  EXPECT_EQ(board.Balls(1), (std::vector<int>{2, 1}));
  EXPECT_EQ(board.currentBottle(), -1);
  EXPECT_TRUE(board.moveHistory().empty());
  EXPECT_FALSE(board.Undo());
}

TEST(BallBoardTest, UndoReturnsABallOntoAnotherColour) {
  // The ball left a 2; after it, undo puts it back there although the rule would not.
  BallBoard board(3, Bottles{{2, 1}, {}});
  ASSERT_TRUE(board.Move(0, 1));
  ASSERT_TRUE(board.BeginUndo());
  EXPECT_EQ(board.Balls(0), (std::vector<int>{2, 1}));
  EXPECT_TRUE(board.Balls(1).empty());
  EXPECT_EQ(board.MovingIn(0), 1);
}

TEST(BallBoardTest, OneExtraBottlePerLevelCountingEarlierAttempts) {
  const SortLevelInfo level(3, "3,4,5;a,c,a,b,a,b,c,b,c,c,b,a");
  BallBoard fresh(level);
  EXPECT_EQ(fresh.bottleCount(), 5);
  EXPECT_TRUE(fresh.CanAddBottle());
  EXPECT_TRUE(fresh.AddBottle());
  EXPECT_EQ(fresh.bottleCount(), 6);
  EXPECT_TRUE(fresh.IsEmpty(5));
  EXPECT_FALSE(fresh.CanAddBottle());
  EXPECT_FALSE(fresh.AddBottle());
  // A restart keeps the bottle added before, and with it no further one may be added.
  BallBoard restarted(level, 1);
  EXPECT_EQ(restarted.bottleCount(), 6);
  EXPECT_EQ(restarted.levelBottleCount(), 5);
  EXPECT_FALSE(restarted.CanAddBottle());
}

TEST(BallBoardTest, ALevelIsSolvedWhenEveryBottleIsEmptyOrComplete) {
  BallBoard board(SortLevelInfo(1, "1,4,2;a,a,a,-1,a,-1,-1,-1"));
  EXPECT_FALSE(board.IsSolved());
  EXPECT_FALSE(board.Move(0, 0));
  ASSERT_TRUE(board.Move(1, 0));
  EXPECT_TRUE(board.IsSolved());
}

}  // namespace
