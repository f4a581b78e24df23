// Board rules: occupancy, the drag between neighbours, falls, full rows with the lightning
// spread, rising rows, the hammer's block, drawing order and the stored form.
#include <gtest/gtest.h>

#include "games/slide/rules/slide_board.h"
#include "slide_picture.h"

namespace {

using Rows = std::vector<std::string>;

int IdAt(const SlideBoard& board, int row, int col) {
  const SlideBlock* b = board.BlockAt(row, col);
  return b == nullptr ? -1 : b->id;
}

TEST(SlideBoardTest, OccupancyCountsEveryCellOfABlockAndNothingOffTheBoard) {
  const SlideBoard board = BoardFromPicture({"..aaa..b"});
  EXPECT_FALSE(board.IsGridEmpty(0, 2));
  EXPECT_FALSE(board.IsGridEmpty(0, 4));
  EXPECT_TRUE(board.IsGridEmpty(0, 5));
  EXPECT_FALSE(board.IsGridEmpty(0, -1));  // off the board counts as taken
  EXPECT_FALSE(board.IsGridEmpty(-1, 3));
  EXPECT_FALSE(board.IsGridEmpty(0, 8));
  EXPECT_EQ(board.GetBlock(0, 3), nullptr);  // only a first cell names a block
  ASSERT_NE(board.GetBlock(0, 2), nullptr);
  EXPECT_EQ(board.GetLeftEmptyGrid(*board.GetBlock(0, 2)), 2);
  EXPECT_EQ(board.GetRightEmptyGrid(*board.GetBlock(0, 2)), 2);
  EXPECT_EQ(board.GetRightEmptyGrid(*board.GetBlock(0, 7)), 0);
  EXPECT_EQ(board.GetMaxRow(), 0);
  EXPECT_EQ(SlideBoard{}.GetMaxRow(), 0);
  SlideBoard copy = board;
  EXPECT_EQ(copy.AddBlock(0, 4, 2, 1), -1) << "overlaps the width-3 block";
  EXPECT_EQ(copy.AddBlock(0, 6, 3, 1), -1) << "leaves the board";
  EXPECT_EQ(copy.AddBlock(1, 0, 5, 1), -1) << "too wide";
  EXPECT_EQ(copy.AddBlock(1, 0, 1, 9), -1) << "no such colour";
  EXPECT_EQ(copy, board);
}

TEST(SlideBoardTest, ABlockIsHeldBetweenItsNeighboursAndSettlesInTheNearestColumn) {
  //             columns 01234567
  SlideBoard board = BoardFromPicture({"a..bb..c"});
  const SlideBlock block = *board.GetBlock(0, 3);
  const DragBorders borders = board.Borders(block);
  EXPECT_FLOAT_EQ(borders.leftX, UtilsSlide::ColumnLeftX(1));   // right edge of the block at 0
  EXPECT_FLOAT_EQ(borders.rightX, UtilsSlide::ColumnLeftX(7));  // left edge of the block at 7
  const float home = UtilsSlide::ColumnLeftX(3);
  const struct {
    float dx;
    float x;
    std::optional<int> settle;
  } cases[] = {
      {-1000.f, UtilsSlide::ColumnLeftX(1), 1},  // stops at the left neighbour
      {1000.f, UtilsSlide::ColumnLeftX(5), 5},   // stops where its right end meets column 7
      {12.f, home, 3},                           // within 15 units of an edge: snapped
      {-15.f, home, 3},
      {16.f, home + 16.f, 3},
      {54.f, home + 54.f, 3},             // less than half a cell: back to its own column
      {56.f, home + 56.f, 4},             // more than half: the next column
      {55.f, home + 55.f, std::nullopt},  // exactly between two columns: neither
      {-70.f, home - 70.f, 2},
  };
  for (const auto& c : cases) {
    const float x = SlideDrag::BlockX(home, c.dx, block.width, borders);
    EXPECT_FLOAT_EQ(x, c.x) << "dx " << c.dx;
    EXPECT_EQ(SlideDrag::SettleColumn(x), c.settle) << "dx " << c.dx;
  }
  EXPECT_FLOAT_EQ(SlideDrag::SettleSeconds(home + 110.f, 3), 0.2f);

  // With no neighbours the board edges hold it.
  const SlideBoard alone = BoardFromPicture({"...aa..."});
  const DragBorders edges = alone.Borders(*alone.GetBlock(0, 3));
  EXPECT_FLOAT_EQ(SlideDrag::BlockX(home, -1000.f, 2, edges), -440.f);
  EXPECT_FLOAT_EQ(SlideDrag::BlockX(home, 1000.f, 2, edges), 440.f - 220.f);

  EXPECT_TRUE(board.SetCol(block.id, 5));
  EXPECT_EQ(board.Find(block.id)->targetCol, 5);
  EXPECT_FALSE(board.SetCol(block.id, 6)) << "would overlap the block at 7";
  EXPECT_EQ(board.Find(block.id)->col, 5);
}

TEST(SlideBoardTest, BlocksFallOntoTheLandingPlacesOfTheBlocksBelow) {
  SlideBoard board = BoardFromPicture({
      "......cc",  // falls onto where b lands, not onto where b stands now
      "......b.",  // falls to row 0
      "...aa...",  // the cells under it are taken: stays
      "aaaaA...",
  });
  const int c = IdAt(board, 3, 6);
  const int b = IdAt(board, 2, 6);
  const std::vector<SlideFall> falls = board.DropBlocks();
  EXPECT_EQ(falls, (std::vector<SlideFall>{{c, 3, 1}, {b, 2, 0}}));
  EXPECT_EQ(PictureOf(board, 3), (Rows{"........", "........", "...aa.cc", "aaaaa.b."}));
  EXPECT_TRUE(board.DropBlocks().empty()) << "a settled board does not move";
}

TEST(SlideBoardTest, AFullRowIsCrushedAndTheRestStays) {
  SlideBoard board = BoardFromPicture({
      "..bb....",
      "aaaBBccc",
      "ddd.....",
  });
  const SlideCrush crush = board.CrushFullRows();
  EXPECT_EQ(crush.rows, (std::vector<int>{1}));
  ASSERT_EQ(crush.blocks.size(), 3u);
  for (const SlideCrushed& c : crush.blocks) EXPECT_EQ(c.reason, DieReason::ROW_FILL);
  EXPECT_EQ(crush.blocks[0].block.col, 0);  // left to right
  EXPECT_EQ(crush.blocks[2].block.col, 5);
  EXPECT_FALSE(crush.HasLightning());
  EXPECT_EQ(PictureOf(board, 2), (Rows{"..bb....", "........", "ddd....."}));
  SlideBoard none = BoardFromPicture({"aaa.bbbb"});
  EXPECT_TRUE(none.CrushFullRows().rows.empty());
  EXPECT_EQ(none.BlockCount(), 2);
}

TEST(SlideBoardTest, LightningDestroysTouchingBlocksAndChainsButSparesCorners) {
  SlideBoard board = BoardFromPicture({
      "x.......", "x...f...",
      "ex..ggg.",  // x touches the lightning block X below only at a corner
      "aaXbbbbc",  // full: X fires
      "..dd..h.",  // d is under X: destroyed; h touches nothing that fires
  });
  const SlideCrush crush = board.CrushFullRows();
  EXPECT_EQ(crush.rows, (std::vector<int>{1}));
  EXPECT_TRUE(crush.HasLightning());
  std::vector<std::pair<int, int>> reached;  // row, col of every lightning victim
  for (const SlideCrushed& c : crush.blocks)
    if (c.reason == DieReason::LIGHTNING) reached.push_back({c.block.row, c.block.col});
  EXPECT_EQ(reached, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_EQ(PictureOf(board, 4),
            (Rows{"x.......", "x...f...", "ex..ggg.", "........", "......h."}));
}

TEST(SlideBoardTest, ALightningBlockReachedByLightningFiresInTurn) {
  SlideBoard board = BoardFromPicture({
      "...aa...",  // over X: destroyed when X fires, in the second pass
      "..bX....",  // X is over x; b ends where X begins but touches x only at a corner
      "cccxdddd",  // full: x fires
      ".ee.....",  // touches x only at a corner (e ends at column 2, x is column 3): survives
  });
  const int first = IdAt(board, 1, 3);
  const int second = IdAt(board, 2, 3);
  const int top = IdAt(board, 3, 3);
  const int b = IdAt(board, 2, 2);
  const SlideCrush crush = board.CrushFullRows();
  std::vector<std::pair<int, int>> victims;  // id, source
  for (const SlideCrushed& c : crush.blocks)
    if (c.reason == DieReason::LIGHTNING) victims.push_back({c.block.id, c.sourceId});
  // The first pass reaches X only (b does not touch x); the second, X's neighbours b and the
  // block above.
  EXPECT_EQ(victims,
            (std::vector<std::pair<int, int>>{{second, first}, {top, second}, {b, second}}));
  EXPECT_EQ(PictureOf(board, 3), (Rows{"........", "........", "........", ".ee....."}));
}

TEST(SlideBoardTest, AdjacencyIsSideBySideOrOverlappingRowsApart) {
  const auto block = [](int row, int col, int width) {
    SlideBlock b;
    b.row = b.targetRow = row;
    b.col = b.targetCol = col;
    b.width = width;
    return b;
  };
  const struct {
    SlideBlock a, b;
    bool adjacent;
  } cases[] = {
      {block(2, 2, 2), block(2, 4, 1), true},  // end to end
      {block(2, 4, 1), block(2, 2, 2), true},
      {block(2, 2, 2), block(2, 5, 1), false},  // a gap between
      {block(2, 2, 2), block(3, 3, 3), true},   // one row up, overlapping
      {block(2, 2, 2), block(1, 0, 3), true},
      {block(2, 2, 2), block(3, 4, 1), false},  // corner only
      {block(2, 2, 2), block(1, 1, 1), false},
      {block(2, 2, 2), block(4, 2, 2), false},  // two rows apart
  };
  for (const auto& c : cases)
    EXPECT_EQ(SlideBoard::AreAdjacentBlocks(c.a, c.b), c.adjacent)
        << c.a.row << "," << c.a.col << " w" << c.a.width << " / " << c.b.row << "," << c.b.col
        << " w" << c.b.width;
}

TEST(SlideBoardTest, ARowRisesUnderEverything) {
  SlideBoard board = BoardFromPicture({"aa..bbb."});
  const std::vector<int> added =
      board.RaiseRow({NextBlockInfo::Colored(0, 1, 3), NextBlockInfo::Colored(4, 4, 0)});
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(PictureOf(board, 1), (Rows{"aa..bbb.", "c...xxxx"}));
  EXPECT_EQ(board.Find(added[1])->IsLightning(), true);
  for (const SlideBlock& b : board.blocks()) EXPECT_EQ(b.row, b.targetRow);
}

TEST(SlideBoardTest, TheHammerGoesToTheHighestFirstFourWideOrdinaryBlock) {
  const struct {
    Rows picture;
    std::optional<SlideCell> hammer;
  } cases[] = {
      {{"xxxx....", "aaaa.bbb", "cccc...."}, SlideCell{1, 0}},  // lightning never carries it
      {{"..aaaaBB", "ccccdddd"}, SlideCell{1, 2}},
      {{"ccccdddd"}, SlideCell{0, 0}},
      {{"aaa.bbb.", "xxxx...."}, std::nullopt},
  };
  for (const auto& c : cases) {
    const SlideBoard board = BoardFromPicture(c.picture);
    const std::optional<int> id = board.FindHammerBlock();
    ASSERT_EQ(id.has_value(), c.hammer.has_value()) << c.picture.front();
    if (id) {
      EXPECT_EQ((SlideCell{board.Find(*id)->row, board.Find(*id)->col}), *c.hammer);
    }
  }
}

TEST(SlideBoardTest, ASplitBlockBecomesSingleCellsOfItsColour) {
  SlideBoard board = BoardFromPicture({"ffff....", "a...bbbb"});
  const int id = IdAt(board, 1, 0);
  const std::vector<int> cells = board.SplitBlock(id);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(board.Find(id), nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(board.Find(cells[i])->col, i);
    EXPECT_EQ(board.Find(cells[i])->width, 1);
    EXPECT_EQ(board.Find(cells[i])->color, 6);
  }
  board.DropBlocks();  // only the cells over the gap fall
  EXPECT_EQ(PictureOf(board, 1), (Rows{"f.......", "afffbbbb"}));
}

TEST(SlideBoardTest, DrawingOrderPutsHigherRowsFirst) {
  SlideBoard board = BoardFromPicture({"b.......", "a.c.....", "d......."});
  board.SortBlockLayout();
  std::vector<int> rows;
  for (const SlideBlock& b : board.blocks()) rows.push_back(b.row);
  EXPECT_EQ(rows, (std::vector<int>{2, 1, 1, 0}));
}

TEST(SlideBoardTest, FillingIsNeededWhenLowOrSparse) {
  const struct {
    Rows picture;
    bool fill;
  } cases[] = {
      {{}, true},
      {{"aaaa.bbb", "ccc.dddd"}, true},               // highest row 1
      {{"a.......", "b.......", "c......."}, true},   // three blocks
      {{"a.b.....", "c.d.....", "e.f....."}, false},  // six blocks up to row 2
  };
  for (const auto& c : cases)
    EXPECT_EQ(BoardFromPicture(c.picture).ShouldFillBlock(), c.fill) << c.picture.size();
}

TEST(SlideBoardTest, StoredFormKeepsTargetsAndSkipsBadEntries) {
  SlideBoard board;
  board.AddBlock(0, 2, 3, 5);
  board.AddBlock(1, 0, 1, 0);
  EXPECT_EQ(board.ToStoredList(), (std::vector<int32_t>{0, 2, 3, 5, 1, 0, 1, 0}));
  EXPECT_EQ(PictureOf(SlideBoard::FromStoredList(board.ToStoredList()), 1), PictureOf(board, 1));
  const struct {
    std::vector<int32_t> list;
    int blocks;
  } cases[] = {
      {{0, 2, 3, 5, 1, 0, 1}, 0},                  // not whole quadruples
      {{0, 2, 3, 5, 0, 3, 1, 1, 1, 0, 1, 0}, 2},   // overlaps the first: skipped
      {{0, 6, 3, 5, 10, 0, 1, 1, 0, 0, 0, 1}, 0},  // off the board, too high, width 0
      {{0, 0, 1, 9, 0, 1, 1, -1, 0, 2, 2, 8}, 1},  // colours out of range
  };
  for (const auto& c : cases)
    EXPECT_EQ(SlideBoard::FromStoredList(c.list).BlockCount(), c.blocks) << c.list.size();
}

}  // namespace
