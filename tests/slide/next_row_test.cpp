// Row generation over many seeds and scores, the single-cell limit, and the stored next row.
#include <gtest/gtest.h>

#include "games/slide/rules/next_row.h"
#include "seeded_random.h"

namespace {

// Every draw gives its lowest value except the first, which gives `first` (the covered cells).
SlideRandom LowestAfter(int first) {
  auto calls = std::make_shared<int>(0);
  return [calls, first](int min, int) { return (*calls)++ == 0 ? first : min; };
}

int Singles(const std::vector<NextBlockInfo>& row) {
  int n = 0;
  for (const NextBlockInfo& e : row) n += e.width == 1;
  return n;
}

TEST(NextRowTest, GeneratedRowsCoverFiveToSevenCellsInOrderAndAreNeverFull) {
  int lightning = 0;
  int blocks = 0;
  for (int score : {0, 499, 500, 750, 1000, 1001, 5000}) {
    for (uint32_t seed = 0; seed < 500; ++seed) {
      const std::vector<NextBlockInfo> row = NextRowUtils::Generate(score, Seeded(seed));
      const int covered = NextRowUtils::CoveredCells(row);
      ASSERT_GE(covered, 5) << score << " " << seed;
      ASSERT_LE(covered, 7) << score << " " << seed;
      int end = 0;
      for (const NextBlockInfo& e : row) {
        ASSERT_GE(e.col, end) << "entries in column order without overlap";
        ASSERT_GE(e.width, 1);
        ASSERT_LE(e.width, 4);
        ASSERT_EQ(e.isBomb, e.colorType == 0);
        ASSERT_LE(e.colorType, UtilsSlide::COLOR_TYPES);
        end = e.col + e.width;
        lightning += e.isBomb;
        ++blocks;
      }
      ASSERT_LE(end, UtilsSlide::COL_COUNT);
      if (score < 500) {
        EXPECT_GE(Singles(row), 1) << "below 500 a row holds a single cell";
      }
    }
  }
  // About 1 block in 49 is a lightning block.
  EXPECT_GT(lightning, blocks / 100);
  EXPECT_LT(lightning, blocks / 25);
}

TEST(NextRowTest, FiveCoveredCellsAllowOneSingleFromTheWidthDraws) {
  // With every draw at its lowest: a leading single, then widths 1, 2 and the remainder 1 for
  // five cells; six cells allow a second drawn single (1, 1, 1, 2, 1).
  const struct {
    int covered;
    std::vector<int> widths;
  } cases[] = {{5, {1, 1, 2, 1}}, {6, {1, 1, 1, 2, 1}}, {7, {1, 1, 1, 2, 2}}};
  for (const auto& c : cases) {
    const std::vector<NextBlockInfo> row = NextRowUtils::Generate(0, LowestAfter(c.covered));
    std::vector<int> widths;
    for (const NextBlockInfo& e : row) widths.push_back(e.width);
    std::sort(widths.begin(), widths.end());
    std::vector<int> expected = c.widths;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(widths, expected) << c.covered;
  }
}

TEST(NextRowTest, ARestoredRowKeepsPlacesAndLightningButNotColours) {
  const std::vector<NextBlockInfo> row = {NextBlockInfo::Colored(0, 2, 7),
                                          NextBlockInfo::Colored(3, 1, 0),
                                          NextBlockInfo::Colored(5, 3, 4)};
  const std::vector<int32_t> stored = NextRowUtils::ToStoredList(row);
  EXPECT_EQ(stored, (std::vector<int32_t>{0, 2, 0, 3, 1, 1, 5, 3, 0}));
  const std::vector<NextBlockInfo> back = NextRowUtils::FromStoredList(stored, LowestAfter(1));
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].col, row[i].col);
    EXPECT_EQ(back[i].width, row[i].width);
    EXPECT_EQ(back[i].isBomb, row[i].isBomb);
  }
  EXPECT_EQ(back[0].colorType, 1) << "a fresh colour";
  EXPECT_EQ(back[1].colorType, 0);

  const std::vector<int32_t> damaged[] = {{0, 2, 0, 3},        // not whole triples
                                          {0, 2, 0, 1, 1, 0},  // overlapping
                                          {6, 3, 0},           // off the board
                                          {0, 0, 0},
                                          {0, 5, 0}};  // bad widths
  for (const auto& list : damaged)
    EXPECT_TRUE(NextRowUtils::FromStoredList(list, Seeded(1)).empty()) << list.size();
}

}  // namespace
