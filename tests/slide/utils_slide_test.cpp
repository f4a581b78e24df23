// End-of-game coins, the revive price, the hint's idle threshold and the board geometry.
#include <gtest/gtest.h>

#include "games/slide/rules/utils_slide.h"

namespace {

TEST(UtilsSlideTest, CoinsOfAFinishedGame) {
  const struct {
    // One coin for each full 40 points, capped at 100, with 5 when the division gives zero: 199 /
    // 40 is 4, 39 / 40 is 0 and pays 5, and 4040 / 40 is 101 and pays 100.
    int score, coins;
  } cases[] = {{0, 5},     {39, 5},     {40, 1},     {79, 1},     {199, 4},    {200, 5},
               {1000, 25}, {4000, 100}, {4039, 100}, {4040, 100}, {99999, 100}};
  for (const auto& c : cases) EXPECT_EQ(UtilsSlide::CoinRewardOfGame(c.score), c.coins) << c.score;
}

TEST(UtilsSlideTest, RevivePriceAndHintThreshold) {
  EXPECT_EQ(UtilsSlide::RevivePrice(0), 200);
  EXPECT_EQ(UtilsSlide::RevivePrice(1), 400);
  EXPECT_GT(UtilsSlide::RevivePrice(100), 0) << "no overflow";
  EXPECT_FLOAT_EQ(UtilsSlide::HintIdleThreshold(0.f), 10.f);
  EXPECT_FLOAT_EQ(UtilsSlide::HintIdleThreshold(10.99f), 10.f);
  // The switch to the short wait includes 11 itself.
  EXPECT_FLOAT_EQ(UtilsSlide::HintIdleThreshold(11.f), 3.f);
}

// Cells are 110 units apart both ways: 7 columns take x from -440 to 330. GetNextBlockPos gives
// the centre of a block from its first column and width: -440 + 110 * (4 + 4 / 2) = 220.
TEST(UtilsSlideTest, BoardGeometry) {
  EXPECT_EQ(UtilsSlide::GetBlockPosition(0, 0), (SlidePoint{-440.f, -503.f}));
  EXPECT_EQ(UtilsSlide::GetBlockPosition(9, 7), (SlidePoint{330.f, 487.f}));
  EXPECT_FLOAT_EQ(UtilsSlide::GetPosY(0), -495.f);
  EXPECT_FLOAT_EQ(UtilsSlide::GetNextBlockPos(0, 2), -330.f);
  EXPECT_FLOAT_EQ(UtilsSlide::GetNextBlockPos(4, 4), 220.f);
  EXPECT_TRUE(UtilsSlide::IsGridInBoard(9, 7));
  EXPECT_FALSE(UtilsSlide::IsGridInBoard(10, 0));
  EXPECT_FALSE(UtilsSlide::IsGridInBoard(0, -1));
}

}  // namespace
