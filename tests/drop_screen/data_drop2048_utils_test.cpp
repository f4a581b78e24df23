// The drop numbers store over a fresh in-memory preference store: stored key texts and forms,
// damaged values, the load-once cache, what a new game clears and the preview's end.
#include "games/drop/data_drop2048_utils.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// Each test starts on an engine reset to the fixed time kNow, with the caches of DataDrop2048Utils
// dropped. Tests write through DataDrop2048Utils and read the raw keys through prefs(), or damage
// the raw keys and read through the getters. Restart() stands between the two halves of a test
// that must prove a value came from the store, because a getter may otherwise answer from its
// cache.
class DataDrop2048UtilsTest : public ::testing::Test {
 protected:
  // Counted in seconds, as the preview's end of kNow + 1200 shows. The value is beyond 32 bits, so
  // a time narrowed to int on its way to the store would no longer match.
  static constexpr int64_t kNow = 63900000000LL;
  void SetUp() override {
    // Both resets are needed. The statics live as long as the test process, so values cached by an
    // earlier test would otherwise answer for a store that is empty again.
    eng::Engine::Get().ResetForTest(kNow);
    DataDrop2048Utils::ResetStatics();
  }
  eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
  // A new run of the app: the caches load again from the store.
  void Restart() { DataDrop2048Utils::ResetStatics(); }
};

TEST_F(DataDrop2048UtilsTest, FreshInstallReadsDefaults) {
  EXPECT_EQ(DataDrop2048Utils::GetBestScore(), 0);
  EXPECT_EQ(DataDrop2048Utils::GetCurrentScore(), 0);
  EXPECT_TRUE(DataDrop2048Utils::GetBoardInfo().empty());
  EXPECT_TRUE(DataDrop2048Utils::GetNextInfo().empty());
  EXPECT_EQ(DataDrop2048Utils::GetShowNextBuffEndTime(), 0);
  EXPECT_FALSE(DataDrop2048Utils::HasShowNextBuff());
  EXPECT_TRUE(DataDrop2048Utils::GetAllBlockStats().empty());
  EXPECT_TRUE(DataDrop2048Utils::GetBlockStatsOfSavedGame().empty());
  EXPECT_FALSE(DataDrop2048Utils::IsGuideComplete());
  EXPECT_FALSE(DataDrop2048Utils::IsGameOver());
  EXPECT_EQ(DataDrop2048Utils::GetPlaySeconds(), 0.f);
  // A number that was never merged counts as 0; asking for it needs no entry in the statistics.
  EXPECT_EQ(DataDrop2048Utils::GetNumberMergeCount(11), 0);
}

TEST_F(DataDrop2048UtilsTest, WritesUnderTheStoredKeyTextsAndForms) {
  DataDrop2048Utils::SetBestScore(52);
  DataDrop2048Utils::SetCurrentScore(36);
  DataDrop2048Utils::SaveBoardInfo({0, 1, 1, 0, 4, 4});
  DataDrop2048Utils::SaveNextInfo({3, 2, 1});
  // The two revive counts differ, 1 and 2, so that swapped keys would fail the checks below.
  DataDrop2048Utils::SetReviveTimeAd(1);
  DataDrop2048Utils::SetReviveTimeCoin(2);
  DataDrop2048Utils::SetPlaySeconds(12.5f);
  DataDrop2048Utils::SetGameOver(true);
  DataDrop2048Utils::SetGuideComplete(true);
  DataDrop2048Utils::AddPlayTimes();
  DataDrop2048Utils::AddCompleteTime();
  DataDrop2048Utils::AddCompleteTime();
  // Statistics are stored flat, number then count: {2, 14} and {3, 5} become "2,14,3,5".
  DataDrop2048Utils::SaveBlockStatsOfGame({{2, 14}, {3, 5}});
  // Two additions for the same number make one entry: 2 + 1 gives "4,3", not two pairs.
  DataDrop2048Utils::AddNumberStats(4, 2);
  DataDrop2048Utils::AddNumberStats(4, 1);
  // Without the flush the all-time key would not exist yet and its check below would read the
  // fallback "?".
  DataDrop2048Utils::FlushAllBlockStats();
  DataDrop2048Utils::SetShowNextBuff();

  // The fallbacks -1 and "?" equal none of the expected values, so a missing or renamed key fails
  // instead of passing by chance.
  EXPECT_EQ(prefs().GetInt("KEY_BEST_DROP_NUMBERS", -1), 52);
  EXPECT_EQ(prefs().GetInt("KEY_SCORE_DROP_NUMBERS", -1), 36);
  EXPECT_EQ(prefs().GetString("KEY_BOARD_DROP_NUMBERS", "?"), "0,1,1,0,4,4");
  EXPECT_EQ(prefs().GetString("KEY_NEXT_INFO_DROP_NUMBERS", "?"), "3,2,1");
  EXPECT_EQ(prefs().GetInt("KEY_AD_REVIVE_DROP_NUMBERS", -1), 1);
  EXPECT_EQ(prefs().GetInt("KEY_COIN_REVIVE_DROP_NUMBERS", -1), 2);
  EXPECT_FLOAT_EQ(prefs().GetFloat("KEY_PLAY_SECONDS_DROP_NUMBERS", -1.f), 12.5f);
  EXPECT_EQ(prefs().GetInt("KEY_GAMEOVER_DROP_NUMBERS", -1), 1);
  EXPECT_EQ(prefs().GetInt("KEY_GUIDE_DONE_DROP_NUMBERS", -1), 1);
  EXPECT_EQ(prefs().GetInt("KEY_PLAY_TIMES_DROP_NUMBERS", -1), 1);
  EXPECT_EQ(prefs().GetInt("KEY_COMPLETE_TIME_DROP_NUMBERS", -1), 2);
  EXPECT_EQ(prefs().GetString("KEY_BLOCK_STATS_GAME_", "?"), "2,14,3,5");
  EXPECT_EQ(prefs().GetString("KEY_BLOCK_STATS_ALL_", "?"), "4,3");
  // The end of the preview is kept as text, unlike the counters, which are stored as ints.
  EXPECT_EQ(prefs().GetString("KEY_SHOW_NEXT_BUFF_", "?"), std::to_string(kNow + 1200));

  // And they read back, from the store, in the next run.
  Restart();
  EXPECT_EQ(DataDrop2048Utils::GetBestScore(), 52);
  EXPECT_EQ(DataDrop2048Utils::GetNumberMergeCount(4), 3);
  EXPECT_EQ(DataDrop2048Utils::GetBoardInfo(), (std::vector<int32_t>{0, 1, 1, 0, 4, 4}));
  EXPECT_EQ(DataDrop2048Utils::GetBlockStatsOfSavedGame(), (NumberStats2048{{2, 14}, {3, 5}}));
}

TEST_F(DataDrop2048UtilsTest, BestScoreOnlyRises) {
  // Neither the equal score nor the lower one changes anything: 100 stays both in the getter and
  // under the key.
  DataDrop2048Utils::SetBestScore(100);
  DataDrop2048Utils::SetBestScore(100);
  DataDrop2048Utils::SetBestScore(40);
  EXPECT_EQ(DataDrop2048Utils::GetBestScore(), 100);
  EXPECT_EQ(prefs().GetInt("KEY_BEST_DROP_NUMBERS", -1), 100);
}

TEST_F(DataDrop2048UtilsTest, AllTimeStatisticsReachTheStoreOnlyWhenFlushed) {
  DataDrop2048Utils::AddNumberStats(9, 1);
  EXPECT_EQ(DataDrop2048Utils::GetNumberMergeCount(9), 1);
  // The merge is already counted in memory while the store has no key at all, so the getter alone
  // can't show whether a flush took place.
  EXPECT_FALSE(prefs().HasKey("KEY_BLOCK_STATS_ALL_"));
  Restart();
  EXPECT_EQ(DataDrop2048Utils::GetNumberMergeCount(9), 0) << "merges after the last flush are lost";
}

TEST_F(DataDrop2048UtilsTest, ClearGameDataKeepsWhatOutlivesAGame) {
  // Every value is set to something other than its default first, so a value that was cleared can
  // be told from one that was never written.
  DataDrop2048Utils::SetBestScore(500);
  DataDrop2048Utils::SetCurrentScore(300);
  DataDrop2048Utils::SaveBoardInfo({0, 0, 1});
  DataDrop2048Utils::SaveNextInfo({1, 2, 3});
  DataDrop2048Utils::SetReviveTimeAd(2);
  DataDrop2048Utils::SetReviveTimeCoin(1);
  DataDrop2048Utils::SetPlaySeconds(90.f);
  DataDrop2048Utils::SetGameOver(true);
  DataDrop2048Utils::SaveBlockStatsOfGame({{3, 1}});
  DataDrop2048Utils::SetGuideComplete(true);
  DataDrop2048Utils::AddPlayTimes();
  DataDrop2048Utils::AddCompleteTime();
  DataDrop2048Utils::SetShowNextBuff();
  DataDrop2048Utils::AddNumberStats(3, 4);
  // The flush has to come before the restart below, or the four merges of number 3 would be lost
  // with the cache and read as 0.
  DataDrop2048Utils::FlushAllBlockStats();

  DataDrop2048Utils::ClearGameData();
  // Checked without a restart: the caches must be cleared along with the store, or the next game
  // would begin with the old score and board.
  EXPECT_EQ(DataDrop2048Utils::GetCurrentScore(), 0);
  EXPECT_TRUE(DataDrop2048Utils::GetBoardInfo().empty());
  EXPECT_TRUE(DataDrop2048Utils::GetNextInfo().empty());
  EXPECT_EQ(DataDrop2048Utils::GetReviveTimeAd(), 0);
  EXPECT_EQ(DataDrop2048Utils::GetReviveTimeCoin(), 0);
  EXPECT_EQ(DataDrop2048Utils::GetPlaySeconds(), 0.f);
  EXPECT_FALSE(DataDrop2048Utils::IsGameOver());
  EXPECT_TRUE(DataDrop2048Utils::GetBlockStatsOfSavedGame().empty());

  // The caches are dropped here so that the surviving values are proven to be in the store.
  Restart();
  EXPECT_EQ(DataDrop2048Utils::GetBestScore(), 500);
  EXPECT_TRUE(DataDrop2048Utils::IsGuideComplete());
  EXPECT_EQ(DataDrop2048Utils::GetPlayTimes(), 1);
  EXPECT_EQ(DataDrop2048Utils::GetCompleteTime(), 1);
  EXPECT_TRUE(DataDrop2048Utils::HasShowNextBuff());
  EXPECT_EQ(DataDrop2048Utils::GetNumberMergeCount(3), 4);
}

TEST_F(DataDrop2048UtilsTest, ThePreviewRunsTwentyMinutesFromTheLastPurchase) {
  DataDrop2048Utils::SetShowNextBuff();
  eng::Engine::Get().clock().AdvanceSeconds(600);
  // Bought again with 600 seconds left. The end moves to kNow + 1800; adding the remainder would
  // give kNow + 2400.
  DataDrop2048Utils::SetShowNextBuff();
  EXPECT_EQ(DataDrop2048Utils::GetShowNextBuffEndTime(), kNow + 600 + 1200) << "no adding up";
  // The clock now stands at kNow + 1800, exactly the stored end, so the comparison has to include
  // equality.
  eng::Engine::Get().clock().AdvanceSeconds(1200);
  EXPECT_TRUE(DataDrop2048Utils::HasShowNextBuff()) << "the last second still counts";
  eng::Engine::Get().clock().AdvanceSeconds(1);
  EXPECT_FALSE(DataDrop2048Utils::HasShowNextBuff());
}

TEST_F(DataDrop2048UtilsTest, DamagedValuesReadAsDefaults) {
  // The damage is written before the first getter runs, because a value that is already cached
  // would hide it. One bad or empty element discards the whole board or next list.
  prefs().SetString("KEY_BOARD_DROP_NUMBERS", "0,1,x");
  prefs().SetString("KEY_NEXT_INFO_DROP_NUMBERS", "3,,1");
  prefs().SetString("KEY_SHOW_NEXT_BUFF_", "soon");
  // Statistics are more lenient than the lists: the pairs before the first unreadable entry are
  // kept, here {4, 3}, and everything from "oops" on is dropped, including the readable 2,5.
  prefs().SetString("KEY_BLOCK_STATS_ALL_", "4,3,oops,2,5");
  prefs().SetInt("KEY_BEST_DROP_NUMBERS", -7);
  // A count out of range falls back to 0; it is not clamped to the nearest allowed value.
  prefs().SetInt("KEY_AD_REVIVE_DROP_NUMBERS", 99);
  prefs().SetFloat("KEY_PLAY_SECONDS_DROP_NUMBERS", -3.f);
  EXPECT_TRUE(DataDrop2048Utils::GetBoardInfo().empty());
  EXPECT_TRUE(DataDrop2048Utils::GetNextInfo().empty());
  EXPECT_EQ(DataDrop2048Utils::GetShowNextBuffEndTime(), 0);
  EXPECT_EQ(DataDrop2048Utils::GetAllBlockStats(), (NumberStats2048{{4, 3}}));
  EXPECT_EQ(DataDrop2048Utils::GetBestScore(), 0);
  EXPECT_EQ(DataDrop2048Utils::GetReviveTimeAd(), 0);
  EXPECT_EQ(DataDrop2048Utils::GetPlaySeconds(), 0.f);
  // A board that parses but cannot be (two blocks in one cell) is as damaged.
  prefs().SetString("KEY_BOARD_DROP_NUMBERS", "0,1,1,0,1,2");
  EXPECT_TRUE(DataDrop2048Utils::GetBoardInfo().empty());
}

}  // namespace
