// The block puzzle screen as the hub opens it: a new game, drags that fit or go back, the snap and
// the preview, clears and their scores, the refill after the third drop, and a rotatable shape
// turned by a tap.
#include <gtest/gtest.h>

#include <algorithm>

#include "block_screen_fixture.h"
#include "games/block/grid_sc.h"

namespace block_screen_test {
namespace {

// Starts without a saved game, unlike PlayTest below, so the tray is the one the game deals
// itself.
class ScreenTest : public BlockScreenTest {};

TEST_F(ScreenTest, ANewGameDealsThreeShapesOfDifferentColoursOnAnEmptyBoard) {
  SkipTutorial();
  Launch();
  OpenFromHub();
  Game1010Controller* game = Controller();
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->guideMode);
  EXPECT_TRUE(game->canOperate);
  EXPECT_EQ(game->board().BlockCount(), 0);
  const std::vector<TrayShape1010> tray = game->CurrentTray();
  ASSERT_EQ(tray.size(), 3u);
  // All three pairs are compared, since two unequal pairs would still allow the third to match.
  EXPECT_NE(tray[0].colorIndex, tray[1].colorIndex);
  EXPECT_NE(tray[0].colorIndex, tray[2].colorIndex);
  EXPECT_NE(tray[1].colorIndex, tray[2].colorIndex);
  // Gives the shapes time to reach their slots before their positions are read.
  Seconds(0.3f);
  for (int slot = 0; slot < 3; ++slot) {
    eng::Node* shape = Find("Shape_" + std::to_string(slot));
    ASSERT_NE(shape, nullptr);
    const Point1010 at = Utils1010::GetShapeByIndex(slot);
    EXPECT_FLOAT_EQ(shape->position().x, at.x);
    EXPECT_FLOAT_EQ(shape->position().y, at.y);
  }
  const std::vector<int32_t> stored = Tray1010::ToStoredList(tray);
  EXPECT_EQ(StoredTray(), std::vector<int>(stored.begin(), stored.end()));
}

// Row 0 full but for column 0 (and, with `second`, row 1 as well).
std::vector<int32_t> RowsShortAtColumnZero(bool second) {
  // Triples of row, column and colour, nine blocks to a row. Filling column 0 of a row completes
  // it.
  std::vector<int32_t> board;
  for (int r = 0; r < (second ? 2 : 1); ++r)
    for (int c = 1; c < Utils1010::COLS; ++c) board.insert(board.end(), {r, c, (r + c) % 8});
  return board;
}

class PlayTest : public BlockScreenTest {
 protected:
  // Continues a game with the given board and tray. The save has to be written before Launch, and
  // the wait lets the tray settle before a test touches it. An empty board is allowed.
  Game1010Controller* Open(const std::vector<int32_t>& board, const std::vector<int32_t>& tray) {
    SkipTutorial();
    SaveGame(board, tray);
    Launch();
    OpenFromHub();
    Seconds(0.3f);
    return Controller();
  }
  // A cell whose node can't be found counts as not previewed.
  static bool Previewed(Coords cell) {
    eng::Node* grid = Find("GridLayer/" + Utils1010::GetGridName(cell.row(), cell.col()));
    return grid && grid->GetBehaviour<GridSc>()->IsShowingMatch();
  }
};

TEST_F(PlayTest, ADropOnTakenCellsSendsTheShapeBackAndChangesNothing) {
  Game1010Controller* game = Open(RowsShortAtColumnZero(false), {0, 4, 1, 1, 1, 2, 2, 1, 3});
  // Taken before the drag, to show afterwards that a refused drop leaves the store alone.
  const std::vector<int> board = StoredBoard();
  // Cell (0,5) is one of the nine taken in row 0, so the shape can't land there.
  DragShape(0, {0, 5});
  EXPECT_TRUE(game->canOperate);
  EXPECT_EQ(game->board().BlockCount(), 9);
  // The shape travels back to its slot, so its position is read only after a short wait.
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(game->GetShapeByIndex(0)->node()->position().x, Utils1010::GetShapeByIndex(0).x);
  EXPECT_FLOAT_EQ(game->GetShapeByIndex(0)->node()->position().y, 0.f);
  EXPECT_EQ(StoredBoard(), board);
  EXPECT_EQ(StoredTray(), (std::vector<int>{0, 4, 1, 1, 1, 2, 2, 1, 3}));
}

TEST_F(PlayTest, TheAnchorSnapsToACellLessThanHalfACellAway) {
  Game1010Controller* game = Open({}, {0, 1, 1, 1, 1, 2, 2, 1, 3});
  // The offset is added to the exact position over the cell. At 49 units the nearest cell is still
  // (5,5), while 50 units, half a cell, belongs to neither neighbour.
  DragShape(0, {5, 5}, {49.f, -49.f});
  EXPECT_TRUE(game->board().IsOccupied(5, 5)) << "49 units off on both axes still fits";
  DragShape(1, {5, 2}, {50.f, 0.f});
  EXPECT_EQ(game->board().BlockCount(), 1) << "50 units off is between two cells";
  // The refused shape is still in its slot; the one block on the board is from the first drop.
  EXPECT_NE(game->GetShapeByIndex(1), nullptr);
}

TEST_F(PlayTest, TheDraggedShapePreviewsItsCellsInItsColour) {
  Game1010Controller* game = Open({}, {0, 4, 6, 1, 1, 2, 2, 1, 3});
  Shape1010Sc* shape = game->GetShapeByIndex(0);
  Down(shape->node()->WorldPosition());
  // Aims the finger so that the shape's anchor lies over (6,5). The anchor is the right end of
  // this bar of three, so the other two cells are to its left.
  Move(FingerFor(shape, {6, 5}));
  EXPECT_TRUE(Previewed({6, 3}) && Previewed({6, 4}) && Previewed({6, 5}));
  EXPECT_FALSE(Previewed({6, 6}));
  EXPECT_EQ(game->currentMatchGrids.front(), Coords(6, 5)) << "the anchor's cell first";
  Move(FingerFor(shape, {6, 9}));
  EXPECT_FALSE(Previewed({6, 5})) << "no preview where the shape would not fit";
  Up(FingerFor(shape, {6, 9}));
}

TEST_F(PlayTest, OneRowScoresOneHundredInAWaveFromTheDroppedCell) {
  Game1010Controller* game = Open(RowsShortAtColumnZero(false), {0, 1, 1, 1, 1, 2, 2, 1, 3});
  DragShape(0, {0, 0});
  // The wave takes one column every 0.06 s. At 0.1 s the blocks of columns 0 and 1 are gone, which
  // leaves 8 of the 10.
  Seconds(Utils1010::LINE_CHECK_DELAY + 0.1f);
  // The dropped block goes first; the others hold their cells until their turn.
  EXPECT_EQ(game->board().BlockCount(), 8);
  EXPECT_TRUE(game->board().HasCrushingBlocks());
  EXPECT_TRUE(game->board().IsOccupied(0, 9));
  // The store runs ahead of the screen: it is already empty while eight blocks are still waiting,
  // so leaving in the middle of a clear loses nothing.
  EXPECT_EQ(StoredBoard(), std::vector<int>{}) << "stored as it will be once cleared";
  Seconds(0.4f);
  EXPECT_NE(game->board().GetBlock({0, 9}), nullptr) << "the farthest goes 0.54 s in";
  // Brings the wave to 0.55 s, just past the ninth step at 9 × 0.06 = 0.54 s, when column 9 goes.
  Seconds(0.05f);
  EXPECT_EQ(game->board().BlockCount(), 0);
  Seconds(0.5f);
  EXPECT_EQ(game->currentScore, 100);
  EXPECT_EQ(TextOf("currentScoreText"), "100");
}

// One drop in column 0 completes both rows. They score 400 together, twice what two separate rows
// would give at 100 each.
TEST_F(PlayTest, TwoRowsAtOnceScoreFourHundredWithTheComboBanner) {
  Game1010Controller* game = Open(RowsShortAtColumnZero(true), {0, 3, 1, 1, 1, 2, 2, 1, 3});
  Sounds();
  DragShape(0, {1, 0});
  // Waits for the ninth and last step of the wave, then reads the banner shortly after it.
  Seconds(Utils1010::LINE_CHECK_DELAY + 9 * Utils1010::CRUSH_STEP_DELAY + 0.05f);
  EXPECT_EQ(TextOf("comboText"), "Combo ×2!");
  const std::vector<std::string> sounds = Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "1010_pop"), sounds.end());
  Seconds(1.f);
  EXPECT_EQ(game->currentScore, 400);
}

// Three single blocks go to cells that share no row or column, so no clear interferes. After two
// drops one shape is left and nothing new is dealt; the third drop brings three at once.
TEST_F(PlayTest, TheTrayIsRefilledOnlyAfterItsThirdShapeWithThreeColours) {
  Game1010Controller* game = Open({}, {0, 1, 0, 1, 1, 1, 2, 1, 2});
  DragShape(0, {0, 0});
  DragShape(1, {5, 5});
  EXPECT_EQ(game->CurrentTray().size(), 1u);
  DragShape(2, {9, 9});
  const std::vector<TrayShape1010> tray = game->CurrentTray();
  ASSERT_EQ(tray.size(), 3u);
  EXPECT_NE(tray[0].colorIndex, tray[1].colorIndex);
  EXPECT_NE(tray[1].colorIndex, tray[2].colorIndex);
  EXPECT_NE(tray[0].colorIndex, tray[2].colorIndex);
  // The new tray can be read straight after the drop, but the store is compared only after a frame
  // has run.
  Frames(1);
  const std::vector<int32_t> stored = Tray1010::ToStoredList(tray);
  EXPECT_EQ(StoredTray(), std::vector<int>(stored.begin(), stored.end()));
}

TEST_F(PlayTest, ATapTurnsARotatableShapeToTheNextMemberOfItsGroup) {
  // Done before the game opens, since the saved tray holds 1102, a member of this group.
  Data1010Utils::UnlockShape(1100);
  Game1010Controller* game = Open({}, {0, 1102, 4, 1, 1, 2, 2, 1, 3});
  ASSERT_TRUE(game->GetShapeByIndex(0)->shapeInfo.rotatable);
  Tap(game->GetShapeByIndex(0)->node()->WorldPosition());
  EXPECT_FALSE(game->canOperate) << "input waits for the turned shape";
  // Input comes back only when the turn is over, so the new shape is checked after the full
  // turning time.
  Seconds(Shape1010Sc::ROTATE_TIME + 0.05f);
  EXPECT_EQ(game->GetShapeByIndex(0)->shapeInfo.shapeID, 1103);
  EXPECT_EQ(game->GetShapeByIndex(0)->ShapeColor, 4);
  EXPECT_TRUE(game->canOperate);
  // Only the shape's number changes in the store; its slot and colour stay, and so do the other
  // two entries.
  EXPECT_EQ(StoredTray(), (std::vector<int>{0, 1103, 4, 1, 1, 2, 2, 1, 3}));
  // A drag of ten units or more picks it up instead.
  DragShape(0, {5, 5});
  // The turned shape lands with its four blocks. Had the drag counted as a tap, the board would
  // still be empty.
  EXPECT_EQ(game->board().BlockCount(), 4);
}

TEST_F(PlayTest, TheOptionsRestartStartsANewGame) {
  Game1010Controller* game = Open(RowsShortAtColumnZero(false), {0, 1, 1, 1, 1, 2, 2, 1, 3});
  // Shows that the saved blocks were really there, so the empty board at the end comes from the
  // restart.
  EXPECT_EQ(game->board().BlockCount(), 9);
  Press("OnClickOptions");
  ASSERT_NE(Find("OptionDialog"), nullptr);
  Seconds(0.4f);
  Press("OnClickRestart");
  // Lets the change of scene take place. The controller is then fetched anew, as the old pointer
  // belongs to the game that was replaced.
  Frames(3);
  ASSERT_EQ(Scenes().currentName(), "Game1010");
  EXPECT_EQ(Controller()->board().BlockCount(), 0);
}

}  // namespace
}  // namespace block_screen_test
