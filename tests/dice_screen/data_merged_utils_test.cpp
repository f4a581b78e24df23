// The dice merge store over a fresh in-memory preference store: the stored key texts and forms,
// the experience surplus on load, clearing a game, and damaged values.
#include "games/dice/data_merged_utils.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

class DataMergedUtilsTest : public ::testing::Test {
 protected:
  // Both resets are needed: the statics outlive a test when several run in one process, so values
  // held there could leak into the next test even with an empty store.
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    DataMergedUtils::ResetStatics();
  }
  // Direct access to the store, past DataMergedUtils, to plant raw values and to see what was
  // really written.
  eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
  // A new run of the app over the same stored values.
  void Restart() { DataMergedUtils::ResetStatics(); }
};

TEST_F(DataMergedUtilsTest, FreshInstallIsLevelOneWithNothingStored) {
  EXPECT_EQ(DataMergedUtils::GetLevel(), 1);
  EXPECT_EQ(DataMergedUtils::GetExp(), 0);
  EXPECT_EQ(DataMergedUtils::GetBestScore(), 0);
  EXPECT_EQ(DataMergedUtils::GetBoard().DiceCount(), 0);
  EXPECT_TRUE(DataMergedUtils::GetTray().empty());
  EXPECT_FALSE(DataMergedUtils::IsGameOver());
  EXPECT_FALSE(DataMergedUtils::IsGuideComplete());
}

TEST_F(DataMergedUtilsTest, WritesUnderTheStoredKeyTexts) {
  DataMergedUtils::SetBestScore(420);
  DataMergedUtils::SetLevel(3);
  DataMergedUtils::SetExp(17);
  DataMergedUtils::SetCurrentScore(96);
  // The board is a flat list of row, column, face triples: a 3 at (0, 1) and a 5 at (2, 4). A tray
  // entry is slot, shape id, then faces.
  DataMergedUtils::SaveBoardInfo({0, 1, 3, 2, 4, 5});
  DataMergedUtils::SaveTray({{0, 12, {3, 5}}});
  DataMergedUtils::SetReviveTimeAd(1);
  DataMergedUtils::SetReviveTimeCoin(1);
  DataMergedUtils::SetRefreshTime(2);
  DataMergedUtils::SetGameOver(true);
  DataMergedUtils::SetGuideComplete(true);
  // Two calls, so that the stored 2 shows a count being raised and not a flag being set to 1.
  DataMergedUtils::AddPlayTimes();
  DataMergedUtils::AddPlayTimes();
  DataMergedUtils::AddCompleteTime();

  const struct {
    const char* key;
    int value;
  } ints[] = {{"KEY_BEST_DICE_MERGE", 420},
              {"KEY_DICE_LEVEL", 3},
              {"KEY_CUR_EXP", 17},
              {"KEY_SCORE_DICE_MERGE", 96},
              {"KEY_AD_REVIVE_DICE_MERGE", 1},
              {"KEY_COIN_REVIVE_DICE_MERGE", 1},
              {"KEY_REFRESH_DICE_MERGE", 2},
              {"KEY_GAMEOVER_DICE_MERGE", 1},
              {"KEY_GUIDE_DONE_DICEDICE_MERGE", 1},
              {"KEY_PLAY_TIMES_DICEDICE_MERGE", 2},
              {"KEY_COMPLETE_TIME_DICEDICE_MERGE", 1}};
  // The default of -1 differs from each expected value, so a key that was never written fails
  // here. The flags are stored as the integer 1.
  for (const auto& i : ints) EXPECT_EQ(prefs().GetInt(i.key, -1), i.value) << i.key;
  EXPECT_EQ(prefs().GetString("KEY_BOARD_DICE_MERGE", "?"), "0,1,3,2,4,5");
  EXPECT_EQ(prefs().GetString("KEY_NEXT_INFO_DICE_MERGE", "?"), "0,12,3,5");
}

TEST_F(DataMergedUtilsTest, AGameInProgressComesBackAndClearingKeepsTheLevel) {
  DataMergedUtils::SetLevel(5);
  DataMergedUtils::SetExp(9);
  DataMergedUtils::SetBestScore(300);
  DataMergedUtils::SetCurrentScore(120);
  DiceBoard board;
  board.AddDice({2, 4}, 5);
  board.AddDice({0, 1}, 3);
  DataMergedUtils::SaveBoard(board);
  DataMergedUtils::SaveTray({{0, 1, {4, 2}}});
  DataMergedUtils::SetReviveTimeCoin(1);
  DataMergedUtils::SetGameOver(true);
  // Dropping the statics makes the reads below depend on the store. Level 5 needs 96 points to
  // rise, so the 9 stored load unchanged.
  Restart();

  EXPECT_EQ(DataMergedUtils::GetBoardInfo(), (std::vector<int>{2, 4, 5, 0, 1, 3}));
  EXPECT_EQ(DataMergedUtils::GetShapeInfo(), (std::vector<std::vector<int>>{{0, 1, 4, 2}}));
  EXPECT_EQ(DataMergedUtils::GetCurrentScore(), 120);
  EXPECT_EQ(DataMergedUtils::GetReviveTimeCoin(), 1);

  // Only what belongs to one game is reset. Level, experience and best score span games and must
  // stay as they are.
  DataMergedUtils::ClearGameData();
  EXPECT_EQ(DataMergedUtils::GetCurrentScore(), 0);
  EXPECT_TRUE(DataMergedUtils::GetBoardInfo().empty());
  EXPECT_TRUE(DataMergedUtils::GetShapeInfo().empty());
  EXPECT_EQ(DataMergedUtils::GetReviveTimeCoin(), 0);
  EXPECT_FALSE(DataMergedUtils::IsGameOver());
  EXPECT_EQ(DataMergedUtils::GetLevel(), 5);
  EXPECT_EQ(DataMergedUtils::GetExp(), 9);
  EXPECT_EQ(DataMergedUtils::GetBestScore(), 300);
}

TEST_F(DataMergedUtilsTest, AStoredSurplusOfExperienceLoadsAsLevelsAndIsWrittenBack) {
  // No level is stored, so the load starts at 1: 200 - 45 = 155 reaches level 2, 155 - 60 = 95
  // level 3, 95 - 67 = 28 level 4. The next rise needs 75, so 28 remain.
  prefs().SetInt("KEY_CUR_EXP", 200);
  EXPECT_EQ(DataMergedUtils::GetLevel(), 4);
  EXPECT_EQ(DataMergedUtils::GetExp(), 28);
  // Reading also stores the result, and both keys must change together: level 4 beside the old 200
  // would count the same points again on the next load.
  EXPECT_EQ(prefs().GetInt("KEY_DICE_LEVEL", -1), 4);
  EXPECT_EQ(prefs().GetInt("KEY_CUR_EXP", -1), 28);
}

TEST_F(DataMergedUtilsTest, TheBestScoreOnlyRises) {
  DataMergedUtils::SetBestScore(50);
  // A lower score is ignored without an error. The check after Restart shows that the stored value
  // did not drop to 20 either.
  DataMergedUtils::SetBestScore(20);
  EXPECT_EQ(DataMergedUtils::GetBestScore(), 50);
  Restart();
  EXPECT_EQ(DataMergedUtils::GetBestScore(), 50);
}

TEST_F(DataMergedUtilsTest, DamagedTextsKeepTheirGoodEntries) {
  // The text is cut into triples before they are judged, and a bad triple goes as a whole.
  // Dropping only the x would shift the rest, making 4,5,2 the second triple and losing the good
  // 2,2,2. An incomplete triple at the end is dropped too.
  const struct {
    const char* board;
    std::vector<int> kept;
  } boards[] = {
      {"0,1,3,x,4,5,2,2,2", {0, 1, 3, 2, 2, 2}},  // a triple with a piece that is no number
      {"0,1,3,2,4", {0, 1, 3}},
      {"0,1,9,1,1,1", {1, 1, 1}},  // no face 9
      {"garbage", {}},
      {",,,", {}},
  };
  // No Restart between the rounds: the getter has to follow the text now in the store, not an
  // earlier result.
  for (const auto& b : boards) {
    prefs().SetString("KEY_BOARD_DICE_MERGE", b.board);
    EXPECT_EQ(DataMergedUtils::GetBoardInfo(), b.kept) << b.board;
  }
  // Entries are separated by bars and judged one by one. When two name the same slot the first
  // wins, and an unknown shape (99) or slot (7) drops its entry.
  const struct {
    const char* tray;
    std::vector<std::vector<int>> kept;
  } trays[] = {
      {"0,12,3,5||", {{0, 12, 3, 5}}},  // empty entries are skipped
      {"0,12,3,x|0,1,4", {{0, 1, 4}}},
      {"0,1,4|0,11,2,3", {{0, 1, 4}}},  // one shape per slot
      {"0,99,1|7,1,1", {}},
  };
  for (const auto& t : trays) {
    prefs().SetString("KEY_NEXT_INFO_DICE_MERGE", t.tray);
    EXPECT_EQ(DataMergedUtils::GetShapeInfo(), t.kept) << t.tray;
  }
  // A count out of range reads as 0 and is not clamped to the nearest limit: 3 advert revives give
  // 0, not 2, while 2 is still valid.
  const struct {
    const char* key;
    int stored;
    // The getters are static members, so a plain function pointer can pair each key with its
    // reader.
    int (*read)();
    int expected;
  } counts[] = {
      {"KEY_SCORE_DICE_MERGE", -4, DataMergedUtils::GetCurrentScore, 0},
      {"KEY_AD_REVIVE_DICE_MERGE", 3, DataMergedUtils::GetReviveTimeAd, 0},  // above the two
      {"KEY_COIN_REVIVE_DICE_MERGE", 2, DataMergedUtils::GetReviveTimeCoin, 2},
      {"KEY_REFRESH_DICE_MERGE", -1, DataMergedUtils::GetRefreshTime, 0},
  };
  for (const auto& c : counts) {
    prefs().SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected) << c.key;
  }
  // The flag is not read as "anything but zero": a 2 does not count as a finished tutorial.
  prefs().SetInt("KEY_GUIDE_DONE_DICEDICE_MERGE", 2);
  EXPECT_FALSE(DataMergedUtils::IsGuideComplete());
  prefs().SetInt("KEY_BEST_DICE_MERGE", -9);
  prefs().SetInt("KEY_DICE_LEVEL", -2);
  // Restart makes the next reads load the negative values planted above. The best score falls back
  // to 0, the level to 1, its lowest value.
  Restart();
  EXPECT_EQ(DataMergedUtils::GetBestScore(), 0);
  EXPECT_EQ(DataMergedUtils::GetLevel(), 1);
}

}  // namespace
