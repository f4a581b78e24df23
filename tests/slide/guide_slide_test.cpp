// The tutorial script played on the rules: each step's slide does what its text promises.
#include <gtest/gtest.h>

#include "games/slide/rules/guide_slide_utils.h"
#include "games/slide/rules/slide_turn.h"
#include "slide_picture.h"

namespace {

using Rows = std::vector<std::string>;

// Counts plan steps, not rows or blocks: a chain adds one for each step whose kind is Crush.
int Crushes(const TurnPlan& plan) {
  int n = 0;
  for (const TurnStep& step : plan.steps) n += step.kind == TurnStepKind::Crush;
  return n;
}

// Board and turn state carry over from step to step, so each slide is played on what the previous
// one left.
TEST(GuideSlideTest, EachStepsSlideCrushesAsScripted) {
  std::vector<std::vector<int>> rows = GuideSlideUtils::ROWS_TO_SPAWN();
  ASSERT_EQ(rows.size(), 9u);
  SlideBoard board;
  TurnState state;
  state.guideMode = true;
  const SlideRandom lowest = [](int min, int) { return min; };
  // Holds entries for steps 0 to 2 only; the final step must break out before this is indexed.
  const int expectedCrushes[] = {1, 1, 2};
  for (int step = 0; step < GuideSlideUtils::GetTotalSteps(); ++step) {
    const GuideInfoSlide& info = GuideSlideUtils::GetGuideInfo(step);
    ASSERT_EQ(info.step, step);
    if (info.finalStep) {
      EXPECT_EQ(step, 3);
      break;
    }
    // Each row rises under the earlier ones, so script order matters. Erasing used rows lets the
    // next step continue from there and the last check prove none is left over.
    for (int i = 0; i < info.spawnRows; ++i) {
      board.RaiseRow(GuideSlideUtils::ConvertNextRow(rows.front()));
      rows.erase(rows.begin());
    }
    const SlideBlock* block = board.GetBlock(info.blockToMove.row, info.blockToMove.col);
    ASSERT_NE(block, nullptr) << "step " << step;
    const DragBorders borders = board.Borders(*block);
    // The exact drag to the target. BlockX stops it at the neighbours, so a blocked path settles
    // in another column and fails below.
    const float dx =
        UtilsSlide::ColumnLeftX(info.blockDest.col) - UtilsSlide::ColumnLeftX(block->col);
    const float x =
        SlideDrag::BlockX(UtilsSlide::ColumnLeftX(block->col), dx, block->width, borders);
    EXPECT_EQ(SlideDrag::SettleColumn(x), info.blockDest.col) << "step " << step << " is reachable";
    ASSERT_TRUE(board.SetCol(block->id, info.blockDest.col)) << "step " << step;
    // Resolve plays the turn out on the board itself, which is why the picture below shows the
    // result.
    const TurnPlan plan = SlideTurn::Resolve(board, state, SlideTurn::Start::Fall, lowest);
    EXPECT_EQ(plan.outcome, TurnOutcome::GuideStepDone);
    EXPECT_GE(Crushes(plan), expectedCrushes[step]) << "step " << step;
    if (step == 0) {
      EXPECT_EQ(PictureOf(board, 1), (Rows{"........", "dd......"}));
    }
  }
  EXPECT_TRUE(rows.empty()) << "every scripted row rose";
  EXPECT_EQ(GuideSlideUtils::GetGuideInfo(99).step, 0);
}

TEST(GuideSlideTest, ScriptedRowsConvertFromGroupsOfFour) {
  // The last three numbers of a group become column, width and colour: 1, 0, 2, 4 gives column 0,
  // width 2, colour 4. Colour 0 makes a lightning block.
  const std::vector<NextBlockInfo> row = GuideSlideUtils::ConvertNextRow({1, 0, 2, 4, 1, 5, 1, 0});
  EXPECT_EQ(row, (std::vector<NextBlockInfo>{{0, 2, false, 4}, {5, 1, true, 0}}));
  int full = 0;
  for (const auto& r : GuideSlideUtils::ROWS_TO_SPAWN())
    full += NextRowUtils::CoveredCells(GuideSlideUtils::ConvertNextRow(r)) == 8;
  EXPECT_EQ(full, 1) << "one scripted row is full";
}

}  // namespace
