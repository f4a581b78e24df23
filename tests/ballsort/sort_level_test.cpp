// Level strings: parsing, damaged input, writing them back, themes and sprites.
#include <gtest/gtest.h>

#include "games/ballsort/rules/sort_level.h"

namespace {

using Cells = std::vector<int>;

TEST(SortLevelInfoTest, LevelOneIsTwoBottlesOfFourInChallengeMode) {
  const SortLevelInfo info(1, "1,4,2;a,a,a,-1,a,-1,-1,-1");
  EXPECT_EQ(info.problem, "");
  EXPECT_EQ(info.level, 1);
  EXPECT_EQ(info.capacity, 4);
  EXPECT_EQ(info.bottleCount, 2);
  EXPECT_EQ(info.theme, 1);
  EXPECT_EQ(info.colorInfo, (Cells{1, 1, 1, -1, 1, -1, -1, -1}));
  EXPECT_TRUE(info.challengeMode);
  EXPECT_EQ(info.Bottle(0), (Cells{1, 1, 1}));
  EXPECT_EQ(info.Bottle(1), (Cells{1}));
}

TEST(SortLevelInfoTest, UnlistedBottlesAreEmpty) {
  // Six full bottles of six colours listed for eight bottles.
  const SortLevelInfo info(77, "0,2,8;a,b,b,a,c,d,d,c,e,f,f,e");
  EXPECT_EQ(info.problem, "");
  ASSERT_EQ(info.colorInfo.size(), 16u);
  EXPECT_EQ(info.Bottle(5), (Cells{6, 5}));
  EXPECT_TRUE(info.Bottle(6).empty());
  EXPECT_TRUE(info.Bottle(7).empty());
  EXPECT_EQ(Cells(info.colorInfo.begin() + 12, info.colorInfo.end()), (Cells{-1, -1, -1, -1}));
  EXPECT_FALSE(info.challengeMode);
  EXPECT_EQ(info.theme, 2);  // (77 - 1) mod 5 + 1
}

TEST(SortLevelInfoTest, CellsAreLettersOfEitherCaseOrNumbers) {
  const SortLevelInfo info(3, "3,2,4;a,B,C, b ,1,c,-1,-1");
  EXPECT_EQ(info.colorInfo, (Cells{1, 2, 3, 2, 1, 3, -1, -1}));
  EXPECT_EQ(info.problem, "");
  // A letter token counts by its first character: "k" and "K" are both colour 11.
  EXPECT_EQ(SortLevelInfo(1, "0,1,2;kx,-1").colorInfo, (Cells{11, -1}));
  EXPECT_EQ(SortLevelInfo(1, "0,1,2;K").colorInfo, (Cells{11, -1}));
}

TEST(SortLevelInfoTest, ChallengeModeCountsListedBottles) {
  const struct {
    const char* text;
    bool challenge;
  } cases[] = {
      {"15,4,5;c,c,d,d,a,a,b,d,b,c,b,d,a,a,c,b", true},  // one spare bottle
      {"3,4,5;a,c,a,b,a,b,c,b,c,c,b,a", false},          // two spare bottles
      {"0,4,5;a,a,a,a,b,b,b", false},                    // a partly listed bottle does not count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SortLevelInfo(1, c.text).challengeMode, c.challenge) << c.text;
  }
}

TEST(SortLevelInfoTest, DamagedStringsGiveARecordWithAProblem) {
  const char* damaged[] = {
      "",                   // nothing at all
      "garbage",            // no header
      "1,x,2;a,a",          // capacity not a number
      "1,0,2;",             // capacity out of range
      "1,4,17;a,a,a,a",     // too many bottles for the layouts
      "1,2,2;a,a,b,b,a",    // more cells than the bottles hold
      "1,2,2;a,,a,-1",      // an empty cell
      "1,2,2;a,-1,a,-1,a",  // too many cells
      "1,2,2;-1,a,a,-1",    // a ball above an empty cell
      "1,2,2;a,a,b,-1",     // colour b has one ball, not two
      "1,2,2;a,a,l,l",      // colour 12 has no sprite
      "1,2,2;a,a,#,#",      // not a colour
      "1,2,2;a,a,0,0",      // 0 is not a colour
  };
  for (const char* text : damaged) {
    const SortLevelInfo info(5, text);
    EXPECT_NE(info.problem, "") << text;
    EXPECT_EQ(info.colorInfo.size(), static_cast<size_t>(info.capacity * info.bottleCount)) << text;
  }
}

TEST(SortLevelInfoTest, ExtraBottlesAreAppendedEmpty) {
  SortLevelInfo info(1, "1,4,2;a,a,a,-1,a,-1,-1,-1");
  info.AddEmptyBottles(1);
  EXPECT_EQ(info.bottleCount, 3);
  EXPECT_EQ(info.colorInfo.size(), 12u);
  EXPECT_TRUE(info.Bottle(2).empty());
  EXPECT_EQ(info.Check(), "");
}

TEST(SortLevelInfoTest, FormatWritesWhatParsingReads) {
  const std::vector<std::vector<int>> bottles = {{1, 2, 2}, {2, 1, 1}, {3, 3, 3}, {}, {}};
  const std::string text = FormatLevelString(42, 3, bottles);
  EXPECT_EQ(text, "42,3,5;a,b,b,b,a,a,c,c,c");
  const SortLevelInfo info(42, text);
  EXPECT_EQ(info.problem, "");
  for (int b = 0; b < 5; ++b) EXPECT_EQ(info.Bottle(b), bottles[static_cast<size_t>(b)]);
  // Partly filled bottles are padded with -1 up to the last bottle holding a ball.
  EXPECT_EQ(FormatLevelString(1, 4, {{1, 1, 1}, {1}}), "1,4,2;a,a,a,-1,a,-1,-1,-1");
}

TEST(UtilsBallTest, ParseLevelSkipsWhatIsNotANumber) {
  EXPECT_TRUE(UtilsBall::ParseLevel("").empty());
  EXPECT_EQ(UtilsBall::ParseLevel("3,-1,12"), (Cells{3, -1, 12}));
  EXPECT_EQ(UtilsBall::ParseLevel("3,x,,4"), (Cells{3, 4}));
}

TEST(UtilsBallTest, ThemesCycleAndSpritesAreNamedByThemeAndColour) {
  EXPECT_EQ(UtilsBall::ThemeOf(1), 1);
  EXPECT_EQ(UtilsBall::ThemeOf(5), 5);
  EXPECT_EQ(UtilsBall::ThemeOf(6), 1);
  EXPECT_EQ(UtilsBall::ThemeOf(7000), 5);
  EXPECT_EQ(UtilsBall::BallSprite(2, 7), "Images/ball/theme/2/7");
}

}  // namespace
