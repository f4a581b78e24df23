// The small shared pieces: cell addresses, the layout rule, colour conversion and stored lists.
#include <gtest/gtest.h>

#include <unordered_set>

#include "app/game_utils.h"
#include "app/layout_utils.h"
#include "engine/engine.h"
#include "grid/coords.h"

namespace {

TEST(CoordsTest, EqualityZeroAndText) {
  EXPECT_TRUE(Coords(0, 0).IsZero());
  EXPECT_FALSE(Coords(0, 1).IsZero());
  EXPECT_FALSE(Coords(1, 0).IsZero());
  EXPECT_EQ(Coords(2, 3).ToString(), "2,3");
  EXPECT_EQ(Coords(-1, 12).ToString(), "-1,12");
  EXPECT_TRUE(Coords(2, 3).Equals(Coords(2, 3)));
  EXPECT_FALSE(Coords(2, 3).Equals(Coords(3, 2)));
  // The repeated cell collapses, which needs the hash to agree with equality, while the swapped
  // pair stays a separate cell: three entries give a size of 2.
  std::unordered_set<Coords> cells{{2, 3}, {3, 2}, {2, 3}};
  EXPECT_EQ(cells.size(), 2u);
}

// The screen size is held in static state, so each test resets the engine to start from the design
// screen.
class LayoutUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Get().ResetForTest(); }
};

TEST_F(LayoutUtilsTest, CanvasSizeByScreenShape) {
  // A tall screen keeps the width at 1080 and derives the height: 1080 * 1600 / 720 = 2400. Any
  // other keeps the height at 1920 and derives the width: 1920 * 1080 / 1800 = 1152.
  const struct {
    float w, h;
    bool tall;
    float realW, realH;
  } cases[] = {
      {1080, 1920, true, 1080, 1920},   // 1.7778
      {1080, 1800, false, 1152, 1920},  // 1.6667
      {720, 1600, true, 1080, 2400},    // 2.2222
      {1536, 2048, false, 1440, 1920},  // 1.3333
  };
  for (const auto& c : cases) {
    LayoutUtils::SetScreenSize(c.w, c.h);
    EXPECT_EQ(LayoutUtils::IsFixWidth(), c.tall) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(LayoutUtils::RealWidth(), c.realW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(LayoutUtils::RealHeight(), c.realH) << c.w << "x" << c.h;
  }
}

TEST_F(LayoutUtilsTest, ThresholdIsInclusive) {
  // 5300 / 3000 rounds to the same float as the threshold itself.
  LayoutUtils::SetScreenSize(3000, 5300);
  EXPECT_TRUE(LayoutUtils::IsFixWidth());
  // One pixel less gives about 1.7663, just under the threshold near 1.7667, and the rule switches
  // to fixed height.
  LayoutUtils::SetScreenSize(3000, 5299);
  EXPECT_FALSE(LayoutUtils::IsFixWidth());
}

TEST_F(LayoutUtilsTest, DefaultsToTheDesignScreenAndResetsItsCache) {
  EXPECT_FLOAT_EQ(LayoutUtils::RealWidth(), 1080);
  EXPECT_FLOAT_EQ(LayoutUtils::RealHeight(), 1920);
  LayoutUtils::SetScreenSize(1080, 1800);
  EXPECT_FLOAT_EQ(LayoutUtils::RealWidth(), 1152);
  // The reset has to drop the computed size too, or the 1152 from the previous screen would still
  // be returned.
  eng::Engine::Get().ResetForTest();
  EXPECT_FLOAT_EQ(LayoutUtils::RealWidth(), 1080);
}

TEST(GameUtilsTest, Hex2RgbColorSplitsTheChannels) {
  // The bytes are red, green and blue from the top: FF is 255, 80 is 128 and 00 is 0, each divided
  // by 255. Alpha is not part of the number and is passed through.
  eng::Color c = GameUtils::Hex2RgbColor(0xFF8000, 1.f);
  EXPECT_FLOAT_EQ(c.r, 1.f);
  EXPECT_FLOAT_EQ(c.g, 128.f / 255.f);
  EXPECT_FLOAT_EQ(c.b, 0.f);
  EXPECT_FLOAT_EQ(c.a, 1.f);
  EXPECT_EQ(GameUtils::Hex2RgbColor(0x0000FF, 0.25f), (eng::Color{0, 0, 1, 0.25f}));
}

TEST(GameUtilsTest, ClockFollowsTheEngineClock) {
  eng::Engine::Get().ResetForTest(63900000000LL);
  // At 999 ms past the second, the value in seconds must be cut off and not rounded up.
  eng::Engine::Get().clock().SetVirtualMilliseconds(63900000000LL * 1000 + 999);
  EXPECT_EQ(GameUtils::CurrentTimeStampSec(), 63900000000LL);
  EXPECT_EQ(GameUtils::CurrentTimeStampMilliSec(), 63900000000LL * 1000 + 999);
}

TEST(GameUtilsTest, IntListsRoundTripAndSkipDamagedEntries) {
  EXPECT_TRUE(GameUtils::ParseIntList("").empty());
  EXPECT_EQ(GameUtils::ParseIntList("3,-1,20"), (std::vector<int32_t>{3, -1, 20}));
  EXPECT_EQ(GameUtils::ParseIntList("1|x|2", '|'), (std::vector<int32_t>{1, 2}));
  // Only 1 and 2 survive. The empty entry, the plus sign, the fraction and the number too large
  // for 32 bits are each dropped alone, without losing the entries around them.
  EXPECT_EQ(GameUtils::ParseIntList("1,,2,+3,4.5,99999999999"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(GameUtils::JoinIntList({3, -1, 20}), "3,-1,20");
  EXPECT_EQ(GameUtils::JoinIntList({}), "");
}

}  // namespace
