// Turn resolution: crush scoring within a turn, filling a new board, when the game ends, the
// owed row, the revive crush and the tutorial's turns.
#include <gtest/gtest.h>

#include "games/slide/rules/slide_turn.h"
#include "seeded_random.h"
#include "slide_picture.h"

namespace {

using Rows = std::vector<std::string>;

// The crushes of a plan before its first rising row: {rows crushed, points per row}.
std::vector<std::pair<int, int>> CrushesBeforeRise(const TurnPlan& plan) {
  // Stops at the first rise because crushes after it depend on the seeded row, not on the picture.
  std::vector<std::pair<int, int>> crushes;
  for (const TurnStep& step : plan.steps) {
    if (step.kind == TurnStepKind::Rise) break;
    if (step.kind == TurnStepKind::Crush)
      crushes.push_back({static_cast<int>(step.crush.rows.size()), step.rowScore});
  }
  return crushes;
}

// Two rows crushed together are worth 20 each, so 40. In the third case 'c' fills row 1 for 10,
// then 'e' drops into row 0, the second row of the turn, for 20: 30 in all.
TEST(SlideTurnTest, ARowIsWorthTenForEveryRowCrushedInTheTurnSoFar) {
  const struct {
    const char* name;
    Rows picture;
    std::vector<std::pair<int, int>> crushes;
    int score;
  } cases[] = {
      {"one row alone", {"...c....", "aaa.bbbb"}, {{1, 10}}, 10},
      {"two rows together", {"...gg...", "...ff...", "aaa..bbb", "ddd..eee"}, {{2, 20}}, 40},
      {"a later crush in the same turn",
       {"...c....", ".....e..", "aaa.bbbb", "ggggG.hh"},
       {{1, 10}, {1, 20}},
       30},
  };
  for (const auto& c : cases) {
    SlideBoard board = BoardFromPicture(c.picture);
    TurnState state;
    const TurnPlan plan = SlideTurn::Resolve(board, state, SlideTurn::Start::Fall, Seeded(1));
    EXPECT_EQ(CrushesBeforeRise(plan), c.crushes) << c.name;
    int score = 0;
    for (const auto& [rows, each] : CrushesBeforeRise(plan)) score += rows * each;
    EXPECT_EQ(score, c.score) << c.name;
  }
}

// Many seeds are tried because the number and shape of the risen rows depend on the random source,
// while the two minimums must hold for each of them.
TEST(SlideTurnTest, ANewBoardGetsRowsUntilRowTwoAndSixBlocks) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    SlideBoard board;
    TurnState state;
    const TurnPlan plan =
        SlideTurn::Resolve(board, state, SlideTurn::Start::SpawnCheck, Seeded(seed));
    ASSERT_EQ(plan.outcome, TurnOutcome::TurnEnded) << seed;
    EXPECT_GE(board.GetMaxRow(), 2) << seed;
    EXPECT_GE(board.BlockCount(), 6) << seed;
    // Must be an ASSERT: front() and back() below are undefined on an empty list.
    ASSERT_FALSE(plan.steps.empty());
    EXPECT_EQ(plan.steps.front().kind, TurnStepKind::Rise) << "an empty board rises at once";
    EXPECT_EQ(plan.steps.back().kind, TurnStepKind::Fall) << "every rise is followed by a fall";
    EXPECT_FALSE(state.nextRow.empty()) << "the preview holds the following row";
    EXPECT_EQ(state.crushCombo, 0) << "the turn's counters are cleared at its end";
    EXPECT_EQ(state.comboOfRound, 0);
  }
}

TEST(SlideTurnTest, AMoveOwesOneRowWhichIsThePreviewedRow) {
  // Seven blocks reaching row 2 already meet both minimums for a new board, so a rise here can
  // only come from the owed row.
  SlideBoard board = BoardFromPicture({"a.......", "b.c.d...", "e.f.g..."});
  TurnState state;
  state.owesRow = true;
  state.nextRow = {NextBlockInfo::Colored(1, 3, 2), NextBlockInfo::Colored(5, 2, 0)};
  const TurnPlan plan = SlideTurn::Resolve(board, state, SlideTurn::Start::Fall, Seeded(3));
  EXPECT_EQ(plan.outcome, TurnOutcome::TurnEnded);
  int rises = 0;
  for (const TurnStep& step : plan.steps) rises += step.kind == TurnStepKind::Rise;
  EXPECT_EQ(rises, 1);
  // Spelled out again because Resolve replaces state.nextRow with a fresh preview, so the row that
  // rose can no longer be read from the state.
  const std::vector<NextBlockInfo> previewed = {{1, 3, false, 2}, {5, 2, true, 0}};
  for (const TurnStep& step : plan.steps) {
    if (step.kind != TurnStepKind::Rise) continue;
    ASSERT_EQ(step.risen.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(step.risen[i].row, 0);
      EXPECT_EQ(step.risen[i].col, previewed[i].col);
      EXPECT_EQ(step.risen[i].width, previewed[i].width);
      EXPECT_EQ(step.risen[i].color, previewed[i].colorType);
    }
    // The step carries the preview that follows its own row. It equals the final state only
    // because exactly one row rose.
    EXPECT_EQ(step.nextRow, state.nextRow);
  }
  EXPECT_FALSE(state.owesRow);
  EXPECT_GE(NextRowUtils::CoveredCells(state.nextRow), 5) << "a fresh row is previewed";
}

// Column 0 is filled from row 0 to row 9, so nothing can fall and the owed row has no space to
// rise into.
TEST(SlideTurnTest, TheGameEndsOnlyWhenARowMustRiseUnderTheTopRow) {
  Rows high = {"a.......", "a.......", "a.......", "a.......", "a.......",
               "a.......", "a.......", "a.b.....", "a.c.....", "a.d....."};
  {
    SlideBoard board = BoardFromPicture(high);
    const SlideBoard before = board;
    TurnState state;
    state.owesRow = true;
    state.comboOfRound = 2;
    const TurnPlan plan = SlideTurn::Resolve(board, state, SlideTurn::Start::Fall, Seeded(1));
    EXPECT_EQ(plan.outcome, TurnOutcome::GameOver);
    EXPECT_EQ(board, before) << "nothing rises";
    EXPECT_EQ(state.comboOfRound, 2) << "the counters carry into a revive";
  }
  {
    // A move that crushes the bottom row lowers the top block: no game over.
    high.back() = "a.dd.eee";
    // Index 8 is row 1, which now has nothing in column 0. The eight cells above that gap drop by
    // one, the top goes from row 9 to row 8, and the owed row fits.
    high[8] = "...f....";
    SlideBoard board = BoardFromPicture(high);
    // Makes the player's slide by hand, since Resolve starts after the move. From column 1 of row
    // 1 the block falls into the gap at column 1 of row 0.
    board.SetCol(board.GetBlock(1, 3)->id, 1);
    TurnState state;
    state.owesRow = true;
    const TurnPlan plan = SlideTurn::Resolve(board, state, SlideTurn::Start::Fall, Seeded(1));
    EXPECT_EQ(plan.outcome, TurnOutcome::TurnEnded);
  }
}

// Column 4 is empty in every row, so no row is full: the three bottom rows go only because of
// Start::Revive, and no later crush adds to the score.
TEST(SlideTurnTest, AReviveCrushesTheThreeBottomRowsAndOwesNoRow) {
  Rows full(10, "aaaa.bbb");
  full[0] = "cccc....";  // row 9
  SlideBoard board = BoardFromPicture(full);
  TurnState state;
  state.comboOfRound = 1;  // left from the turn that filled the board
  const TurnPlan plan = SlideTurn::Resolve(board, state, SlideTurn::Start::Revive, Seeded(2));
  ASSERT_FALSE(plan.steps.empty());
  const TurnStep& crush = plan.steps.front();
  EXPECT_EQ(crush.kind, TurnStepKind::Crush);
  EXPECT_TRUE(crush.revive);
  EXPECT_EQ(crush.crush.rows, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(crush.crush.blocks.size(), 6u);
  // The row left in comboOfRound counts too: (1 + 3) * 10 = 40 a row, and three rows make 120.
  EXPECT_EQ(crush.rowScore, 40);
  EXPECT_EQ(state.score, 120);
  EXPECT_EQ(plan.steps[1].kind, TurnStepKind::Fall);
  // Nine rows of two blocks and one block in row 9 make 19; the crush takes 6 and leaves 13, whose
  // top comes down from row 9 to row 6.
  EXPECT_EQ(plan.steps[1].falls.size(), 13u) << "everything above falls three rows";
  EXPECT_EQ(plan.outcome, TurnOutcome::TurnEnded);
  EXPECT_EQ(board.GetMaxRow(), 6);
  for (const TurnStep& step : plan.steps) EXPECT_NE(step.kind, TurnStepKind::Rise);
}

// The crush empties the board and a row is owed, either of which would raise rows in a normal
// game; guideMode has to override both.
TEST(SlideTurnTest, TheTutorialNeverRaisesRowsNorEndsTheGame) {
  SlideBoard board = BoardFromPicture({"...c....", "aaa.bbbb"});
  TurnState state;
  state.guideMode = true;
  state.owesRow = true;
  const TurnPlan plan = SlideTurn::Resolve(board, state, SlideTurn::Start::Fall, Seeded(1));
  EXPECT_EQ(plan.outcome, TurnOutcome::GuideStepDone);
  EXPECT_EQ(board.BlockCount(), 0);
  EXPECT_EQ(state.score, 10) << "the tutorial scores";
  EXPECT_EQ(state.comboOfRound, 0);
}

}  // namespace
