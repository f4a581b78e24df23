// The move hint: slides that complete a row after the falls, the order of the search, and a
// board left untouched.
#include <gtest/gtest.h>

#include "games/slide/rules/slide_hint.h"
#include "slide_picture.h"

namespace {

struct HintCase {
  const char* name;
  std::vector<std::string> picture;
  std::optional<SlideCell> block;  // first cell of the hint block
  int col;                         // its destination
};

TEST(SlideHintTest, FindsTheFirstSlideThatFillsARowAfterTheFalls) {
  const HintCase cases[] = {
      {"the moved block falls into the gap", {".a......", "bbbb.ccc"}, SlideCell{1, 1}, 4},
      {"a block above falls once the moved one leaves; the leftmost destination wins",
       {"...d....", "..ee....", "fff.gggg"},
       SlideCell{1, 2},
       0},
      {"two blocks of a row qualify: the first in the search wins",
       {".c..d...", "aaa.bbbb"},
       SlideCell{1, 1},
       3},
      {"nothing fills a row", {"a.......", "bb..cc.."}, std::nullopt, 0},
      {"a row of fixed blocks", {"abcdefgh"}, std::nullopt, 0},
  };
  for (const HintCase& c : cases) {
    const SlideBoard board = BoardFromPicture(c.picture);
    const SlideBoard before = board;
    const std::optional<SlideHint> hint = SlideHintSearch::FindHint(board);
    EXPECT_EQ(board, before) << c.name << ": the search changes nothing";
    ASSERT_EQ(hint.has_value(), c.block.has_value()) << c.name;
    if (!hint) continue;
    const SlideBlock* block = board.Find(hint->blockId);
    EXPECT_EQ((SlideCell{block->row, block->col}), *c.block) << c.name;
    EXPECT_EQ(hint->col, c.col) << c.name;
  }
}

}  // namespace
