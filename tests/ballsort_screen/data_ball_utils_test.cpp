// The ball sort store over the preference store: the current level from the stored maximum or the
// older record, completing and skipping, the extra bottles, the best stars, the goods and the play
// counter.
#include <gtest/gtest.h>

#include <string>

#include "automation/game_list.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "games/ballsort/data_ball_utils.h"

namespace {

class DataBallUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store's test reset comes with the list of games.
    automation::InstallGames();
    eng::Engine::Get().ResetForTest();
  }
  void TearDown() override { eng::Engine::Get().ResetForTest(); }
  static eng::PreferenceStore& Prefs() { return eng::Engine::Get().prefs(); }
};

// A stored maximum and an older record of level and flag pairs, with the current level expected
// from them and the maximum expected in the store afterwards.
struct ProgressCase {
  const char* name;
  int storedMax;  // -2: absent
  const char* olderRecord;
  int current;
  int stored;
};

class DataBallProgressTest : public DataBallUtilsTest,
                             public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(DataBallProgressTest, TheCurrentLevelFollowsTheStoredProgress) {
  const ProgressCase& c = GetParam();
  if (c.storedMax != -2) Prefs().SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, c.storedMax);
  Prefs().SetString(DataBallUtils::KEY_LEVEL_COMPLETE, c.olderRecord);
  EXPECT_EQ(DataBallUtils::GetCurrentLevel(), c.current);
  EXPECT_EQ(Prefs().GetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, -7), c.stored);
}

// In "5,1,x,1,30" the pair with x and the lone 30 are dropped, which leaves 5 as the maximum and 6
// as the current level. The order of pairs does not matter, and a stored 12 wins over a recorded
// 9.
INSTANTIATE_TEST_SUITE_P(
    Records, DataBallProgressTest,
    ::testing::Values(ProgressCase{"FreshInstall", -2, "", 1, -7},
                      ProgressCase{"OlderRecordOnly", -2, "5,1,9,1", 10, 9},
                      ProgressCase{"OlderRecordUnderAZero", 0, "9,1,5,1", 10, 9},
                      ProgressCase{"StoredMaximumWins", 12, "5,1,9,1", 13, 12},
                      ProgressCase{"DamagedPairsDropped", -2, "5,1,x,1,30", 6, 5},
                      ProgressCase{"NegativeMaximumReadsAsNone", -4, "", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataBallUtilsTest, SkippingALevelIsCompletingIt) {
  Prefs().SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 36);
  DataBallUtils::OnLevelSkipped(37);
  EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 38);
  DataBallUtils::OnLevelComplete(38);
  EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 39);
  // The maximum never falls.
  DataBallUtils::OnLevelComplete(12);
  EXPECT_EQ(Prefs().GetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 0), 38);
  // What is stored holds for the next process.
  DataBallUtils::ResetStatics();
  EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 39);
}

TEST_F(DataBallUtilsTest, ExtraBottlesAreStoredAsPairsPerLevel) {
  EXPECT_EQ(DataBallUtils::GetExtraBottle(12), 0);
  DataBallUtils::OnAddBottle(40);
  DataBallUtils::OnAddBottle(12);
  EXPECT_EQ(Prefs().GetString(DataBallUtils::KEY_LEVEL_ADDBOTTLE, ""), "12,1,40,1");
  EXPECT_EQ(DataBallUtils::GetExtraBottle(12), 1);
  DataBallUtils::ResetStatics();
  EXPECT_EQ(DataBallUtils::GetExtraBottle(40), 1);
  EXPECT_EQ(DataBallUtils::GetExtraBottle(41), 0);
}

TEST_F(DataBallUtilsTest, BestStarsAreKeptPerLevelAndDamagedEntriesDropped) {
  // A pair that does not read and stars out of 1 to 3 are dropped; the rest stays.
  Prefs().SetString(DataBallUtils::KEY_LEVEL_STARS, "4,3,x,2,7,9,8,0,12,1");
  EXPECT_EQ(DataBallUtils::GetLevelStars(4), 3);
  EXPECT_EQ(DataBallUtils::GetLevelStars(7), 0);
  EXPECT_EQ(DataBallUtils::GetLevelStars(8), 0);
  DataBallUtils::OnLevelStars(4, 2);  // worse: kept as it was
  DataBallUtils::OnLevelStars(12, 3);
  DataBallUtils::OnLevelStars(5, 1);
  EXPECT_EQ(Prefs().GetString(DataBallUtils::KEY_LEVEL_STARS, ""), "4,3,5,1,12,3");
  // The other keys are untouched.
  EXPECT_FALSE(Prefs().HasKey(DataBallUtils::KEY_LEVEL_ADDBOTTLE));
}

TEST_F(DataBallUtilsTest, AddBottleItemsStartAtTwoAndRunOut) {
  EXPECT_EQ(DataBallUtils::GoodsKey(BallGoodsType::ADD_TUBE), "KEY_BALL_GOOD_ADD_TUBE");
  EXPECT_EQ(DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE), 2);
  EXPECT_TRUE(DataBallUtils::OnUseGoods(BallGoodsType::ADD_TUBE));
  EXPECT_TRUE(DataBallUtils::OnUseGoods(BallGoodsType::ADD_TUBE));
  EXPECT_FALSE(DataBallUtils::OnUseGoods(BallGoodsType::ADD_TUBE));
  EXPECT_EQ(Prefs().GetInt("KEY_BALL_GOOD_ADD_TUBE", -1), 0);
}

TEST_F(DataBallUtilsTest, PlayTimesCountUnderTheGameName) {
  DataBallUtils::AddPlayTimes();
  DataBallUtils::AddPlayTimes();
  EXPECT_EQ(Prefs().GetInt("KEY_PLAY_TIMES_BALL_SORT", 0), 2);
}

}  // namespace
