// The tutorial in virtual time, from a fresh profile: the prepared board and tray, only the named
// shape moving and only onto its targets, the row of step 0, the row and column of step 1, and
// the first quest shape collected into the tray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "games/block/block1010_sc.h"
#include "games/block/rules/guide1010_utils.h"
#include "games/block/shape1010_sc.h"

#include "block_screen_fixture.h"
#include "engine/image.h"
#include "games/block/dialog_first_shape_sc.h"
#include "games/block/grid_sc.h"

namespace block_screen_test {
namespace {

// Drives the tutorial with pointer input and virtual seconds, then reads the controller, the scene
// nodes and the stored values to see what each move did. SetUp leaves every test on step 0 with
// the screen open. Step 1 is reached by dropping shape 0 on row 3, column 8 and then waiting,
// since the controller moves on by timed delays. A drop cell names the lowest cell of the shape,
// so that first drop fills rows 1 to 3 of column 8.
class TutorialTest : public BlockScreenTest {
 protected:
  void SetUp() override {
    BlockScreenTest::SetUp();
    Launch();
    OpenFromHub();
    Frames(2);
  }
  // A cell that cannot be found counts as unlit, so a wrong name shows up through the positive
  // checks.
  static bool Highlighted(Coords cell) {
    eng::Node* grid = Find("GridLayer/" + Utils1010::GetGridName(cell.row(), cell.col()));
    return grid && grid->GetBehaviour<GridSc>()->IsShowingMatch();
  }
  // Adds up the delays between a drop and the next step: the line check, the nine gaps between the
  // ten cells of a line, and the pause before the next round. The extra 0.1 s carries the clock
  // past the last delay instead of stopping right on it.
  static void WaitForStep() {
    Seconds(Utils1010::LINE_CHECK_DELAY + 9 * Utils1010::CRUSH_STEP_DELAY +
            Utils1010::NEXT_ROUND_DELAY + 0.1f);
  }
};

TEST_F(TutorialTest, StepZeroShowsTheBoardTheTargetsThePointerAndItsTexts) {
  Game1010Controller* game = Controller();
  EXPECT_TRUE(game->guideMode);
  EXPECT_EQ(game->guideStep, 0);
  EXPECT_EQ(game->board().BlockCount(), 23);
  // Each entry is slot, shape id and colour, so slot 0 holds shape 5 in colour 1. The same triples
  // come back flattened in the stored tray.
  EXPECT_EQ(game->CurrentTray(), (std::vector<TrayShape1010>{{0, 5, 1}, {1, 17, 3}, {2, 14, 5}}));
  EXPECT_EQ(TextOf("GuideTitle"), "Welcome to block puzzle");
  EXPECT_EQ(TextOf("GuideText"), "Let's do the first move");
  EXPECT_TRUE(Highlighted({1, 8}) && Highlighted({2, 8}) && Highlighted({3, 8}));
  EXPECT_FALSE(Highlighted({4, 8}));
  EXPECT_TRUE(Find("GuidePointer") != nullptr);
  EXPECT_FALSE(Find("ButtonSection")) << "the buttons wait for the tutorial's end";
  EXPECT_EQ(StoredBoard(), std::vector<int>{}) << "the tutorial's board is never stored";
}

// Where each step points: the hand's finger tip ends on the cell to drop on, the targets show the
// shape's own colour at full strength, and the text panel covers neither them nor the shape.
TEST_F(TutorialTest, EachStepPointsAtItsTargetsWithTheTextOutOfTheWay) {
  Game1010Controller* game = Controller();
  // Two opposite corners go to world space, and the minimum and absolute difference keep the size
  // positive whichever way the axes point.
  auto rectOf = [](eng::Node* n) {
    const eng::Rect r = n->LocalRect();
    const eng::Vec2 a = n->LocalToWorldPoint({r.x, r.y}),
                    b = n->LocalToWorldPoint({r.x + r.w, r.y + r.h});
    return eng::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                     std::abs(b.y - a.y)};
  };
  // The comparisons are strict, so rectangles that merely touch do not overlap.
  auto overlap = [](eng::Rect p, eng::Rect q) {
    return p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
  };
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(game->guideStep, step);
    const GuideInfo& info = Guide1010Utils::GetGuideInfo(step);
    Shape1010Sc* shape = game->GetShapeByIndex(info.shapeIndex);
    ASSERT_NE(shape, nullptr);
    const eng::Rect box = rectOf(Find("GuideTextBox"));
    for (Coords cell : info.targetPositionOnBoard) {
      eng::Node* grid = Find("GridLayer/" + Utils1010::GetGridName(cell.row(), cell.col()));
      EXPECT_FALSE(overlap(box, rectOf(grid)))
          << "the text covers target " << cell.row() << "," << cell.col();
    }
    // Blocks are tested one by one because the bounding box of a bent shape also holds empty
    // space, which the text may cover.
    for (const auto& block : shape->node()->children())
      EXPECT_FALSE(overlap(box, rectOf(block.get()))) << "the text covers the shape";

    float strongest = 0.f;
    GridSc* target =
        Find("GridLayer/" + Utils1010::GetGridName(info.targetPositionOnBoard[0].row(),
                                                   info.targetPositionOnBoard[0].col()))
            ->GetBehaviour<GridSc>();
    // The maximum over 120 frames, two seconds, is kept because the preview need not be at full
    // strength on a given frame.
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      strongest = std::max(strongest, target->matchImage->alpha());
    }
    EXPECT_EQ(target->matchImage->sprite(), Block1010Sc::SpriteOf(shape->ShapeColor));
    EXPECT_GE(strongest, 0.99f) << "the preview is the shape's own colour, not a darker one";
    // Over one loop of the glide the finger tip comes to rest on the drop cell.
    eng::Node* destination =
        Find("GridLayer/" +
             Utils1010::GetGridName(info.cursorDestination.row(), info.cursorDestination.col()));
    const eng::Rect cell = rectOf(destination);
    bool reached = false;
    for (int i = 0; i < 150 && !reached; ++i) {
      Frames(1);
      eng::Node* pointer = Find("GuidePointer");
      // The pointer node's own position is the finger tip. Passing over the cell while hidden does
      // not count.
      const eng::Vec2 tip = pointer->WorldPosition();
      reached = pointer->Visible() && tip.x >= cell.x && tip.x <= cell.x + cell.w &&
                tip.y >= cell.y && tip.y <= cell.y + cell.h;
    }
    EXPECT_TRUE(reached) << "the finger tip never rests on the drop cell";
    // The loop plays step 0 itself, so its second pass starts on step 1.
    if (step == 0) {
      DragShape(0, {3, 8});
      WaitForStep();
      Seconds(0.1f);
    }
  }
}

TEST_F(TutorialTest, OtherShapesDoNotMoveAndOtherCellsSendTheShapeBack) {
  Game1010Controller* game = Controller();
  const eng::Vec2 slot1 = game->GetShapeByIndex(1)->node()->WorldPosition();
  Down(slot1);
  EXPECT_EQ(game->currentShape, nullptr);
  EXPECT_TRUE(game->canOperate);
  Up(slot1);

  // Column 7 of rows 5 to 7 is free, but not the step's target.
  DragShape(0, {7, 7});
  // An accepted drop would have added three blocks and given 26.
  EXPECT_EQ(game->board().BlockCount(), 23);
  Seconds(0.2f);
  EXPECT_EQ(game->GetShapeByIndex(0)->node()->position().x, Utils1010::GetShapeByIndex(0).x);
  EXPECT_TRUE(Highlighted({2, 8})) << "the targets stay lit";
}

TEST_F(TutorialTest, BothStepsClearTheirLinesAndTheFirstShapeIsCollectedIntoTheTray) {
  Game1010Controller* game = Controller();
  DragShape(0, {3, 8});
  Seconds(Utils1010::LINE_CHECK_DELAY + 0.05f);
  EXPECT_FALSE(game->canOperate) << "blocked from the line check to the next step";
  // This wait starts after the line check and so overshoots, which is harmless because step 1 then
  // waits for a drop.
  WaitForStep();
  EXPECT_EQ(game->currentScore, 100);
  EXPECT_EQ(game->guideStep, 1);
  EXPECT_TRUE(game->guideMode);
  EXPECT_EQ(TextOf("GuideTitle"), "Well done");
  EXPECT_TRUE(Highlighted({4, 7}) && Highlighted({2, 9}));
  EXPECT_FALSE(Highlighted({1, 8}));

  DragShape(1, {4, 9});
  // Stops just after the last crush step, while the combo text can still be read.
  Seconds(Utils1010::LINE_CHECK_DELAY + 9 * Utils1010::CRUSH_STEP_DELAY + 0.05f);
  EXPECT_EQ(TextOf("comboText"), "Combo ×2!");
  Seconds(1.f);
  // The row and the column share one cell, so 19 cells go. The figures fit ten points a cell,
  // doubled by the combo: 19 x 10 x 2 = 380, after 10 x 10 = 100 for step 0.
  EXPECT_EQ(game->currentScore, 100 + 380) << "row 4 and column 9 through one dropped cell";
  EXPECT_FALSE(game->guideMode);
  EXPECT_EQ(game->guideStep, 2);
  EXPECT_EQ(TextOf("GuideTitle"), "Good job");
  EXPECT_FALSE(game->canOperate);
  EXPECT_EQ(Find(DialogFirstShapeSc::NODE_NAME), nullptr);

  Seconds(2.1f);
  ASSERT_NE(Find(DialogFirstShapeSc::NODE_NAME), nullptr);
  EXPECT_NE(Find("ButtonSection"), nullptr) << "shown again with the first shape";
  // Lets the dialog finish its entrance before the button is pressed.
  Seconds(0.4f);
  Press("OnClickCollect");
  EXPECT_EQ(Find(DialogFirstShapeSc::NODE_NAME), nullptr);
  EXPECT_TRUE(Data1010Utils::IsShapeCollected(Utils1010::GUIDE_SHAPE_ID));
  // Slot 0 now holds the collected shape 1101 in colour 2, slot 1 is absent because its shape was
  // dropped, and slot 2 is untouched.
  EXPECT_EQ(StoredTray(), (std::vector<int>{0, 1101, 2, 2, 14, 5}));
  // Two cells of the first shape remain, at rows 3 and 1 of column 8 in colour 1. Row 2 took the
  // middle one. The count agrees: 23 + 3 - 10 + 5 - 19 = 2.
  EXPECT_EQ(StoredBoard(), (std::vector<int>{3, 8, 1, 1, 8, 1}));
  EXPECT_EQ(Data1010Utils::GetCurrentScore(), 480);
  EXPECT_FALSE(game->canOperate);
  // Input stays blocked for about a second after collecting, and the shape must then sit exactly
  // in its slot at full size.
  Seconds(1.05f);
  EXPECT_TRUE(game->canOperate);
  eng::Node* shape = Find("Tray/Shape_0");
  ASSERT_NE(shape, nullptr);
  EXPECT_FLOAT_EQ(shape->position().x, Utils1010::GetShapeByIndex(0).x);
  EXPECT_FLOAT_EQ(shape->scale().x, 1.f);
}

TEST_F(TutorialTest, LeavingBeforeTheFirstShapeStartsTheTutorialAgain) {
  DragShape(0, {3, 8});
  WaitForStep();
  LeaveToHub();
  OpenFromHub();
  Frames(2);
  // Fetched after the second opening, so the checks read the new screen's state and not the 100
  // points already scored.
  Game1010Controller* game = Controller();
  EXPECT_TRUE(game->guideMode);
  EXPECT_EQ(game->guideStep, 0);
  EXPECT_EQ(game->currentScore, 0);
  EXPECT_EQ(game->board().BlockCount(), 23);
}

}  // namespace
}  // namespace block_screen_test
