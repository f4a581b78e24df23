// A turn after a drop: which dice merge, in what order, chains, explosions, scores and timing.
#include "games/dice/rules/merge_round.h"

#include <gtest/gtest.h>

#include "dice_test_support.h"
#include "games/dice/rules/guide_merged_utils.h"

namespace {

using Rows = std::vector<std::string>;

// Drops single dice or a pair on `board` as the screen does, and resolves the turn.
MergeRoundPlan Drop(DiceBoard& board, const std::vector<DiceCell>& cells,
                    const std::vector<int>& faces) {
  EXPECT_TRUE(board.PlaceShape(cells, faces));
  return MergeRound::Resolve(board, cells);
}

TEST(MergeRoundTest, TwoEqualDiceStayAndAThirdMergesAllIntoTheDroppedCell) {
  DiceBoard two = BoardFrom({".....", ".....", ".....", ".....", "3...."});
  const MergeRoundPlan none = Drop(two, {{0, 1}}, {3});
  EXPECT_TRUE(none.steps.empty());
  EXPECT_EQ(Picture(two), (Rows{".....", ".....", ".....", ".....", "33..."}));
  EXPECT_FLOAT_EQ(none.endTime, MergeRound::FIRST_CHECK_DELAY + MergeRound::NEXT_ROUND_DELAY);

  // The third die joins through either of the two.
  const struct {
    DiceCell drop;
    Rows after;
  } cases[] = {
      {{0, 2}, {".....", ".....", ".....", ".....", "..4.."}},
      {{1, 0}, {".....", ".....", ".....", "4....", "....."}},
      {{1, 1}, {".....", ".....", ".....", ".4...", "....."}},
  };
  for (const auto& c : cases) {
    DiceBoard board = two;
    const MergeRoundPlan plan = Drop(board, {c.drop}, {3});
    ASSERT_EQ(plan.steps.size(), 1u) << c.drop.ToString();
    EXPECT_EQ(plan.steps[0].cell, c.drop);
    EXPECT_EQ(plan.steps[0].groupSize, 3);
    EXPECT_EQ(plan.steps[0].score, 3 * 3 * 1);
    EXPECT_EQ(Picture(board), c.after) << c.drop.ToString();
  }
}

TEST(MergeRoundTest, AWholeGroupMergesIntoOneDie) {
  DiceBoard board = BoardFrom({".....", ".....", "2....", "2....", "222.."});
  const MergeRoundPlan plan = Drop(board, {{0, 3}}, {2});
  ASSERT_EQ(plan.steps.size(), 1u);
  const MergeStep& s = plan.steps[0];
  EXPECT_EQ(s.groupSize, 6);
  EXPECT_EQ(s.toFace, 3);
  EXPECT_EQ(s.score, 2 * 6 * 1);
  EXPECT_EQ(Picture(board), (Rows{".....", ".....", ".....", ".....", "...3."}));
  // The die found last, farthest from the drop, flies first.
  EXPECT_EQ(s.absorbed.front(), (DiceCell{2, 0}));
  EXPECT_EQ(s.absorbed.back(), (DiceCell{0, 2}));
  EXPECT_EQ(plan.TotalExp(), 6);
}

TEST(MergeRoundTest, FiveTwosGiveOneThreeScoredWithTheCombo) {
  // The 2s complete only after a 1 chain has merged, so the combo is 2 when they go.
  DiceBoard board = BoardFrom({".....", ".....", "2....", "22...", "2.11."});
  const MergeRoundPlan plan = Drop(board, {{0, 1}}, {1});
  ASSERT_EQ(plan.steps.size(), 2u);
  EXPECT_EQ(plan.steps[0].score, 1 * 3 * 1);
  EXPECT_EQ(plan.steps[1].groupSize, 5);
  EXPECT_EQ(plan.steps[1].combo, 2);
  EXPECT_EQ(plan.steps[1].score, 2 * 5 * 2);
  EXPECT_EQ(Picture(board), (Rows{".....", ".....", ".....", ".....", ".3..."}));
}

TEST(MergeRoundTest, APairResolvesTheLowerFaceFirstWithItsChainThenTheOther) {
  // The 5 of the pair completes three 5s; the 2 completes three 2s, whose 3 then completes three
  // 3s. The 2 goes first (priority 98 over 95) with its whole chain.
  DiceBoard board = BoardFrom({".....", "33...", "2.5..", "2..5.", "....."});
  const MergeRoundPlan plan = Drop(board, {{2, 1}, {1, 2}}, {2, 5});
  ASSERT_EQ(plan.steps.size(), 3u);
  EXPECT_EQ(plan.steps[0].cell, (DiceCell{2, 1}));
  EXPECT_EQ(plan.steps[0].score, 2 * 3 * 1);
  EXPECT_EQ(plan.steps[1].cell, (DiceCell{2, 1}));
  EXPECT_EQ(plan.steps[1].score, 3 * 3 * 2);
  EXPECT_EQ(plan.steps[2].cell, (DiceCell{1, 2}));
  EXPECT_EQ(plan.steps[2].score, 5 * 3 * 3);
  EXPECT_EQ(Picture(board), (Rows{".....", ".....", ".4...", "..6..", "....."}));
  // Each step starts when the one before has grown and waited.
  EXPECT_FLOAT_EQ(plan.steps[1].time, plan.steps[0].upgradeTime + MergeRound::NEXT_CHECK_DELAY);
}

TEST(MergeRoundTest, TheOtherDieOfAPairIsSkippedWhenTheFirstChainAbsorbedIt) {
  // The 1 merges with two 1s into a 2, which joins the dropped 2 and the 2 below: the dropped 2
  // is absorbed and never checked on its own.
  DiceBoard board = BoardFrom({".....", ".....", ".....", "11...", ".2..."});
  const MergeRoundPlan plan = Drop(board, {{1, 2}, {0, 2}}, {1, 2});
  ASSERT_EQ(plan.steps.size(), 2u);
  EXPECT_EQ(plan.steps[1].cell, (DiceCell{1, 2}));
  EXPECT_EQ(plan.steps[1].toFace, 3);
  EXPECT_EQ(Picture(board), (Rows{".....", ".....", ".....", "..3..", "....."}));
}

TEST(MergeRoundTest, ThreeSevensExplodeAndClearTheirBlock) {
  DiceBoard board = BoardFrom({"1....", "2745.", "37.6.", "..13.", "....2"});
  const MergeRoundPlan plan = Drop(board, {{2, 2}}, {7});
  ASSERT_EQ(plan.steps.size(), 1u);
  const MergeStep& s = plan.steps[0];
  EXPECT_TRUE(s.explodes);
  EXPECT_EQ(s.toFace, 8);
  EXPECT_EQ(s.score, 50 * 1);
  EXPECT_EQ(plan.TotalExp(), 3);
  // Every die left in rows 1 to 3 and columns 1 to 3 goes, whatever its face.
  EXPECT_EQ(Picture(board), (Rows{"1....", "2....", "3....", ".....", "....2"}));
  EXPECT_EQ(s.removed.size(), 6u);
  EXPECT_FLOAT_EQ(s.explodeTime, s.upgradeTime + MergeRound::EXPLOSION_PREPARE_TIME);
  EXPECT_FLOAT_EQ(plan.endTime,
                  s.explodeTime + MergeRound::EXPLOSION_TIME + MergeRound::NEXT_ROUND_DELAY);
}

TEST(MergeRoundTest, AnExplosionLateInAChainScoresWithTheCombo) {
  // 6s chain into a third 7, which explodes on the second merge of the turn.
  DiceBoard board = BoardFrom({".....", ".....", "..77.", "66...", "....."});
  const MergeRoundPlan plan = Drop(board, {{1, 2}}, {6});
  ASSERT_EQ(plan.steps.size(), 2u);
  EXPECT_EQ(plan.steps[1].score, 50 * 2);
  EXPECT_EQ(board.DiceCount(), 0);
}

TEST(MergeRoundTest, TheTutorialDropsPlayOutAsScripted) {
  DiceBoard board = GuideMergedUtils::GetStartBoard();
  const struct {
    int scoreGain;
    Rows after;
  } expected[] = {
      {1 * 3, {".....", ".556.", ".436.", ".2.3.", ".2..."}},
      {2 * 3 + 3 * 3 * 2, {".....", ".556.", ".4.6.", "..4..", "....."}},
      {12 + 30 + 54, {".....", ".....", "..7..", ".....", "....."}},
  };
  for (int step = 0; step < 3; ++step) {
    const GuideInfoMerged info = GuideMergedUtils::GetGuideStep(step);
    const TrayShapeMerged shape = *info.Shape();
    const MergeRoundPlan plan = Drop(board, info.targetPositionOnBoard, shape.numbers);
    EXPECT_EQ(plan.TotalScore(), expected[step].scoreGain) << "step " << step;
    EXPECT_EQ(Picture(board), expected[step].after) << "step " << step;
  }
  board = GuideMergedUtils::GetSecondBoard();
  const MergeRoundPlan last = Drop(board, {{2, 2}}, {7});
  EXPECT_TRUE(last.HasExplosion());
  EXPECT_EQ(board.DiceCount(), 0);
}

}  // namespace
