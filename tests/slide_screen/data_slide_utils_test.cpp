// The sliding puzzle store over a fresh in-memory preference store: the stored key texts and
// forms, round trips, clearing a game, and damaged values.
#include "games/slide/data_slide_utils.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// Preferences and the statics of DataSlideUtils both outlive a single test in the same process, so
// SetUp resets both; otherwise the fresh-install defaults would depend on which test ran before.
class DataSlideUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    DataSlideUtils::ResetStatics();
  }
  eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
  // Used as the random picker of GetNextInfo: returning the lower bound each time keeps what it
  // reads repeatable.
  static int Lowest(int min, int) { return min; }
};

TEST_F(DataSlideUtilsTest, FreshInstallReadsDefaults) {
  EXPECT_FALSE(DataSlideUtils::IsGuideComplete());
  EXPECT_EQ(DataSlideUtils::GetBestScore(), 0);
  EXPECT_EQ(DataSlideUtils::GetCurrentScore(), 0);
  EXPECT_TRUE(DataSlideUtils::GetBoardInfo().empty());
  EXPECT_TRUE(DataSlideUtils::GetNextInfo(Lowest).empty());
  EXPECT_EQ(DataSlideUtils::GetReviveTimeAd(), 0);
  EXPECT_EQ(DataSlideUtils::GetReviveTimeCoin(), 0);
  EXPECT_FALSE(DataSlideUtils::IsGameOver());
  EXPECT_EQ(DataSlideUtils::GetPlayTimes(), 0);
  EXPECT_EQ(DataSlideUtils::GetCompleteTime(), 0);
  EXPECT_EQ(DataSlideUtils::GAME_NAME, "SLIDING_PUZZLE");
}

// The texts are spelled out rather than taken from the code because saved games are found by them:
// a changed key would make existing progress read as absent. Three of them, for the tutorial, play
// count and completion count, join the game name with no underscore.
TEST_F(DataSlideUtilsTest, WritesUnderTheStoredKeyTexts) {
  DataSlideUtils::SetGuideComplete(true);
  DataSlideUtils::SetBestScore(320);
  DataSlideUtils::SetCurrentScore(150);
  // Four numbers a block: row, column, width, colour. This is a 3-wide block at row 0, column 2
  // and a lightning cell at row 1, column 0.
  DataSlideUtils::SaveBoardInfo({0, 2, 3, 5, 1, 0, 1, 0});
  // Three numbers a block: column, width, bomb flag. The colour is not part of the stored form.
  DataSlideUtils::SaveNextInfo({0, 2, 0, 3, 1, 1, 5, 3, 0});
  DataSlideUtils::SetReviveTimeAd(1);
  DataSlideUtils::SetReviveTimeCoin(1);
  DataSlideUtils::SetGameOver(true);
  DataSlideUtils::AddPlayTimes();
  DataSlideUtils::AddPlayTimes();
  DataSlideUtils::AddCompleteTime();
  const struct {
    const char* key;
    int value;
  } ints[] = {
      {"KEY_GUIDE_DONE_SLIDESLIDING_PUZZLE", 1}, {"KEY_BEST_SLIDE_SLIDING_PUZZLE", 320},
      {"KEY_SCORE_SLIDING_PUZZLE", 150},         {"KEY_AD_REVIVE_SLIDING_PUZZLE", 1},
      {"KEY_COIN_REVIVE_SLIDING_PUZZLE", 1},     {"KEY_GAMEOVER_SLIDING_PUZZLE", 1},
      {"KEY_PLAY_TIMES_SLIDESLIDING_PUZZLE", 2}, {"KEY_COMPLETE_TIME_SLIDESLIDING_PUZZLE", 1}};
  // The fallback -7 is a value never written here, so a missing key fails instead of passing as a
  // default.
  for (const auto& c : ints) EXPECT_EQ(prefs().GetInt(c.key, -7), c.value) << c.key;
  // The board is joined with commas and the next row with bars; the two forms are not
  // interchangeable on reading.
  EXPECT_EQ(prefs().GetString("KEY_BOARD_SLIDING_PUZZLE", ""), "0,2,3,5,1,0,1,0");
  EXPECT_EQ(prefs().GetString("KEY_NEXT_INFO_SLIDING_PUZZLE", ""), "0|2|0|3|1|1|5|3|0");

  const std::vector<NextBlockInfo> next = DataSlideUtils::GetNextInfo(Lowest);
  ASSERT_EQ(next.size(), 3u);
  EXPECT_TRUE(next[1].isBomb);
  EXPECT_EQ(next[2].col, 5);
  EXPECT_EQ(DataSlideUtils::GetBoard().BlockCount(), 2);
  DataSlideUtils::SetBestScore(100);
  EXPECT_EQ(DataSlideUtils::GetBestScore(), 320) << "the best only grows";
}

// Each value is first set to something other than its default, so the checks can tell a cleared
// value from one that was never written.
TEST_F(DataSlideUtilsTest, ClearingAGameKeepsBestCountersAndTutorial) {
  DataSlideUtils::SetGuideComplete(true);
  DataSlideUtils::SetBestScore(500);
  DataSlideUtils::AddPlayTimes();
  DataSlideUtils::AddCompleteTime();
  DataSlideUtils::SetCurrentScore(90);
  DataSlideUtils::SaveBoardInfo({0, 0, 2, 1});
  DataSlideUtils::SaveNextInfo({0, 2, 0});
  DataSlideUtils::SetReviveTimeAd(1);
  DataSlideUtils::SetReviveTimeCoin(1);
  DataSlideUtils::SetGameOver(true);
  DataSlideUtils::ClearGameData();
  EXPECT_EQ(DataSlideUtils::GetCurrentScore(), 0);
  EXPECT_TRUE(DataSlideUtils::GetBoardInfo().empty());
  EXPECT_TRUE(DataSlideUtils::GetNextInfo(Lowest).empty());
  EXPECT_EQ(DataSlideUtils::GetReviveTimeAd(), 0);
  EXPECT_EQ(DataSlideUtils::GetReviveTimeCoin(), 0);
  EXPECT_FALSE(DataSlideUtils::IsGameOver());
  EXPECT_TRUE(DataSlideUtils::IsGuideComplete());
  EXPECT_EQ(DataSlideUtils::GetBestScore(), 500);
  EXPECT_EQ(DataSlideUtils::GetPlayTimes(), 1);
  EXPECT_EQ(DataSlideUtils::GetCompleteTime(), 1);
}

TEST_F(DataSlideUtilsTest, DamagedValuesReadAsDefaultsOrKeepTheirGoodBlocks) {
  // In order: a part that is not a number, a board list not divisible by four, a next row not
  // divisible by three, the wrong separator, and a block 9 wide on a board of 8 columns. Each
  // rejects the whole list.
  const struct {
    const char* key;
    const char* text;
  } strings[] = {{"KEY_BOARD_SLIDING_PUZZLE", "0,2,x,5"},
                 {"KEY_BOARD_SLIDING_PUZZLE", "0,2,3"},
                 {"KEY_NEXT_INFO_SLIDING_PUZZLE", "0|2"},
                 {"KEY_NEXT_INFO_SLIDING_PUZZLE", "0,2,0"},
                 {"KEY_NEXT_INFO_SLIDING_PUZZLE", "0|9|0"}};
  for (const auto& c : strings) {
    prefs().SetString(c.key, c.text);
    EXPECT_TRUE(DataSlideUtils::GetBoardInfo().empty() &&
                DataSlideUtils::GetNextInfo(Lowest).empty())
        << c.key << " = " << c.text;
    // Without this the damaged text would stay for the next case, which may write the other key
    // while both getters are checked.
    prefs().DeleteKey(c.key);
  }
  // An overlapping block is dropped, the others kept.
  prefs().SetString("KEY_BOARD_SLIDING_PUZZLE", "0,0,4,1,0,2,2,3,1,0,1,0");
  // The second block covers columns 2 and 3 of row 0, already taken by the first, which spans 0 to
  // 3. The third, at row 1, is still read after the refusal.
  EXPECT_EQ(DataSlideUtils::GetBoard().BlockCount(), 2);

  prefs().SetInt("KEY_SCORE_SLIDING_PUZZLE", -5);
  // An out-of-range revive count reads as 0 and is not cut down to the nearest valid value, so the
  // revive counts as unused.
  prefs().SetInt("KEY_AD_REVIVE_SLIDING_PUZZLE", 7);
  prefs().SetInt("KEY_BEST_SLIDE_SLIDING_PUZZLE", -1);
  EXPECT_EQ(DataSlideUtils::GetCurrentScore(), 0);
  EXPECT_EQ(DataSlideUtils::GetReviveTimeAd(), 0);
  EXPECT_EQ(DataSlideUtils::GetBestScore(), 0);
}

}  // namespace
