// Drop numbers arithmetic: touched columns, speed, the random number of a block, prices, rewards,
// the preview timer text, combo messages, the warning line and how numbers are drawn.
#include <gtest/gtest.h>

#include <map>

#include "games/drop/rules/drop2048_config.h"
#include "games/drop/rules/drop2048_utils.h"
#include "games/drop/rules/number_stats2048.h"

namespace {

// Puts fixed inputs through the static helpers of the drop game and compares the results, often
// row by row from local tables that hold values on both sides of a limit. Block numbers are passed
// as powers of two, so 5 stands for 32. The random rule receives its generator as an argument,
// which lets a test script the draws. The last two tests cover counts kept per power: their text
// form, then the ranking and collection size taken from them.
TEST(Drop2048UtilsTest, BoardGeometry) {
  EXPECT_FLOAT_EQ(Drop2048Utils::GetBoardWidth(), 930.f);
  EXPECT_FLOAT_EQ(Drop2048Utils::GetBoardHeight(), 1116.f);
  // Arguments are row, then column, and the origin is the board's centre. Five columns and six
  // rows make cells of 186, so cell (0, 0) is centred at x = -465 + 93 = -372 and y = -558 + 93 =
  // -465.
  EXPECT_EQ(Drop2048Utils::GetBlockPos(0, 0), (Point2048{-372.f, -465.f}));
  EXPECT_EQ(Drop2048Utils::GetBlockPos(5, 4), (Point2048{372.f, 465.f}));
  // Column edges lie at -279, -93, 93 and 279, and a touch exactly on one belongs to the column on
  // its right. Touches beyond the board go to the nearest column, as does 465, the right border
  // itself.
  const struct {
    float x;
    int col;
  } touches[] = {{-2000.f, 0}, {-465.f, 0}, {-280.f, 0}, {-279.f, 1}, {0.f, 2},
                 {92.f, 2},    {94.f, 3},   {464.f, 4},  {465.f, 4},  {3000.f, 4}};
  for (const auto& t : touches) EXPECT_EQ(Drop2048Utils::GetTouchCol(t.x), t.col) << t.x;
}

TEST(Drop2048UtilsTest, SpeedGrowsWithPlayTimeUpToTheMaximum) {
  // Speed starts at 50 and gains 1 every 9 seconds, so 45 seconds give 55. The fill is the share
  // of the range from 50 to 100: (55 - 50) / 50 = 0.1.
  const struct {
    float seconds, speed, fill;
  } cases[] = {{0.f, 50.f, 0.f},
               {45.f, 55.f, 0.1f},
               {225.f, 75.f, 0.5f},
               {450.f, 100.f, 1.f},
               {5000.f, 100.f, 1.f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Drop2048Utils::GetSpeed(c.seconds), c.speed) << c.seconds;
    EXPECT_FLOAT_EQ(Drop2048Utils::GetSpeedFill(c.speed), c.fill) << c.seconds;
  }
}

TEST(Drop2048UtilsTest, NewNumbersComeInTheirShares) {
  // Every pair of draws once: 32 takes 1 of 12 first draws, each of 2 to 16 a quarter of the rest.
  std::map<int, int> counts;
  for (int first = 1; first <= 12; ++first) {
    for (int second = 1; second <= 4; ++second) {
      // Reset for each pair, so the first request gets the outer value and the next the inner one.
      // The upper bounds 13 and 5 are exclusive.
      int call = 0;
      const RandomRange scripted = [&](int min, int max) {
        EXPECT_EQ(min, 1);
        EXPECT_EQ(max, call == 0 ? 13 : 5);
        return call++ == 0 ? first : second;
      };
      ++counts[Drop2048Utils::GeneratePower(scripted)];
    }
  }
  // Of the 48 pairs, the 4 sharing one first draw give power 5; the other 44 split into 11 for
  // each lower power.
  EXPECT_EQ(counts, (std::map<int, int>{{1, 11}, {2, 11}, {3, 11}, {4, 11}, {5, 4}}));
}

TEST(Drop2048UtilsTest, PricesAndRewards) {
  EXPECT_EQ(Drop2048Utils::GetRevivePrice(0), 50);
  EXPECT_EQ(Drop2048Utils::GetRevivePrice(1), 100);
  EXPECT_EQ(Drop2048Utils::GetRevivePrice(2), 200);
  EXPECT_EQ(Drop2048Utils::GetRevivePrice(3), 400);
  // A score of 0 pays nothing; the others pay 10 coins plus 1 per full 256 points, up to 100. One
  // point below 90 * 256 there are 89 full steps, hence 99.
  const struct {
    int score, coins;
  } rewards[] = {{0, 0},          {4, 10},       {255, 10},
                 {256, 11},       {511, 11},     {90 * 256 - 1, 99},
                 {90 * 256, 100}, {1000000, 100}};
  for (const auto& r : rewards)
    EXPECT_EQ(Drop2048Utils::GetGameOverReward(r.score), r.coins) << r.score;
  // Each further power adds 8 coins to the plain bonus, and watching pays five times as much: 24
  // becomes 120.
  const struct {
    int power, plain, watched;
  } bonuses[] = {{9, 16, 80}, {10, 24, 120}, {11, 32, 160}, {12, 40, 200}};
  for (const auto& b : bonuses) {
    EXPECT_EQ(Drop2048Utils::GetScoreBonusDefault(b.power), b.plain) << b.power;
    EXPECT_EQ(Drop2048Utils::GetScoreBonusWatch(b.power), b.watched) << b.power;
  }
}

TEST(Drop2048UtilsTest, TimerTextShowsTheSecondsNotYetRunOut) {
  // Part seconds round up, so 1199.9 still reads 20:00 and the text is empty only at zero or
  // below. Minutes run past 59 instead of turning into hours.
  const struct {
    double left;
    const char* text;
  } cases[] = {{0, ""},           {-3, ""},        {0.4, "00:01"},  {1200, "20:00"},
               {1199.9, "20:00"}, {1199, "19:59"}, {60.5, "01:01"}, {6000, "100:00"}};
  for (const auto& c : cases) EXPECT_EQ(Drop2048Utils::GetTimeText(c.left), c.text) << c.left;
}

TEST(Drop2048UtilsTest, ComboMessagesAndTheWarningLine) {
  // Messages start at a combo of 5, with a bonus of combo - 4 that stays at 4 from 8 on.
  const struct {
    int combo;
    const char* text;
    int bonus;
  } combos[] = {{1, nullptr, 0}, {4, nullptr, 0},       {5, "Good!", 1},       {6, "Nice!", 2},
                {7, "WOW!", 3},  {8, "Incredible!", 4}, {12, "Incredible!", 4}};
  for (const auto& c : combos) {
    const ComboMessage2048 m = Drop2048Utils::GetComboMessage(c.combo);
    // A missing message is a null pointer, which must not reach std::string, so both sides turn it
    // into empty text first.
    EXPECT_EQ(m.text ? std::string(m.text) : "", c.text ? std::string(c.text) : "") << c.combo;
    EXPECT_EQ(m.bonus, c.bonus) << c.combo;
  }
  EXPECT_FLOAT_EQ(Drop2048Utils::GetRedLineAlpha(5), 168.f / 255.f);
  EXPECT_FLOAT_EQ(Drop2048Utils::GetRedLineAlpha(4), 128.f / 255.f);
  EXPECT_FLOAT_EQ(Drop2048Utils::GetRedLineAlpha(3), 72.f / 255.f);
  EXPECT_FLOAT_EQ(Drop2048Utils::GetRedLineAlpha(2), 0.f);
  EXPECT_FLOAT_EQ(Drop2048Utils::GetRedLineAlpha(-1), 0.f);
}

TEST(Drop2048UtilsTest, NumbersColoursAndTextSizes) {
  // The font shrinks as the digits increase, so 16384 and 32768 share size 65 although their
  // colours differ.
  const struct {
    int power;
    const char* text;
    int fontSize;
    uint32_t colour;
  } cases[] = {{1, "2", 100, 0x8C80FB},     {4, "16", 95, 0xC153E4},
               {9, "512", 83, 0xD15AB8},    {10, "1024", 73, 0x3C8AB8},
               {14, "16384", 65, 0x54A4A3}, {15, "32768", 65, 0xDC9B40},
               {17, "131072", 60, 0xDC9B40}};
  for (const auto& c : cases) {
    EXPECT_EQ(Drop2048Utils::GetNumberText(c.power), c.text);
    EXPECT_EQ(Drop2048Utils::GetFontSizeByPower(c.power), c.fontSize) << c.power;
    EXPECT_EQ(Drop2048Utils::GetColorByPower(c.power), c.colour) << c.power;
  }
  EXPECT_EQ(Drop2048Utils::GetScoreOfPower(5), 32);
  // 2 to the 40th does not fit an int, so the score stops at the largest value instead of
  // overflowing.
  EXPECT_EQ(Drop2048Utils::GetScoreOfPower(40), INT32_MAX);
}

TEST(NumberStats2048Test, StoredTextKeepsItsGoodPairs) {
  EXPECT_EQ(NumberStatsCodec2048::ToText({{2, 14}, {3, 5}}), "2,14,3,5");
  EXPECT_EQ(NumberStatsCodec2048::ToText({}), "");
  // Pieces are read two by two as power and count, and a bad piece costs only its own pair: in
  // "2,x,3,5" the 3 and 5 still line up.
  const struct {
    const char* text;
    NumberStats2048 stats;
  } cases[] = {{"", {}},
               {"2,14,3,5", {{2, 14}, {3, 5}}},
               {"2,14,3", {{2, 14}}},            // an unpaired piece
               {"2,x,3,5", {{3, 5}}},            // a piece that is no number
               {"2,14,2,9", {{2, 14}}},          // the same power twice keeps the first
               {"0,4,64,1,5,-2,6,1", {{6, 1}}},  // powers and counts out of range
               {"garbage", {}},
               {",,,", {}}};
  for (const auto& c : cases) EXPECT_EQ(NumberStatsCodec2048::FromText(c.text), c.stats) << c.text;
}

TEST(NumberStats2048Test, BestNumbersAndTheCollectionRange) {
  // The ranking goes by power, not by count: 2 has the highest count, 9, yet drops out because
  // only the top three powers are kept.
  const NumberStats2048 stats = {{2, 9}, {5, 1}, {3, 4}, {7, 2}};
  EXPECT_EQ(NumberStats2048Utils::GetBestNumbers(stats),
            (std::vector<std::pair<int, int>>{{7, 2}, {5, 1}, {3, 4}}));
  EXPECT_TRUE(NumberStats2048Utils::GetBestNumbers({}).empty());
  // The collection reaches at least power 11, even with no numbers made; a best power of 12
  // extends it to 14.
  EXPECT_EQ(NumberStats2048Utils::GetCollectionTopPower({}), 11);
  EXPECT_EQ(NumberStats2048Utils::GetCollectionTopPower(stats), 11);
  EXPECT_EQ(NumberStats2048Utils::GetCollectionTopPower({{12, 1}}), 14);
  EXPECT_EQ(NumberStats2048Utils::GetCollectionLines(11), 5);
  EXPECT_EQ(NumberStats2048Utils::GetCollectionLines(14), 7);
}

}  // namespace
