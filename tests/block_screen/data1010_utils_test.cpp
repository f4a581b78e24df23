// The block puzzle store over a fresh in-memory preference store: stored key texts and forms,
// round trips, damaged values, the load-once cache, counters and the start-up wiring.
#include "games/block/data1010_utils.h"
#include "automation/game_list.h"

#include <gtest/gtest.h>

#include "app/game_config.h"
#include "app/game_utils.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "games/block/quest1010_utils.h"
#include "games/block/rules/rules1010.h"
#include "services/play_service_rank.h"

namespace {

// Gives each test an engine that has just been reset, so the tests share no stored values and none
// depends on the order they run in. Tests write raw values through prefs() and read them through
// Data1010Utils, or the other way round, which checks the stored form and the cached view against
// each other.
class Data1010UtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store's test reset comes with the list of games.
    automation::InstallGames();
    // Must follow InstallGames: until the games are installed, a reset does not reach the block
    // store's static cache, and values loaded by an earlier test could be read here.
    eng::Engine::Get().ResetForTest();
  }
  // Asks the engine on each call, so no test keeps a reference across a ResetForTest of its own.
  eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
};

TEST_F(Data1010UtilsTest, FreshInstallReadsDefaults) {
  EXPECT_TRUE(Data1010Utils::GetBoardInfo().empty());
  EXPECT_TRUE(Data1010Utils::GetShapeInfo().empty());
  EXPECT_EQ(Data1010Utils::GetCurrentScore(), 0);
  EXPECT_EQ(Data1010Utils::GetBestScore(), 0);
  EXPECT_FALSE(Data1010Utils::GetGameOver());
  EXPECT_EQ(Data1010Utils::GetAdReviveTime(), 0);
  EXPECT_EQ(Data1010Utils::GetStarReviveTime(), 0);
  EXPECT_TRUE(Data1010Utils::GetUnlockedGroups().empty());
  EXPECT_FALSE(Data1010Utils::IsQuestNotified(1100));
  EXPECT_EQ(Data1010Utils::GetPlayTimes(), 0);
  EXPECT_EQ(Data1010Utils::GetGameCompleteTime(), 0);
  EXPECT_EQ(Data1010Utils::GetWatchVideoCount(), 0);
  EXPECT_EQ(Data1010Utils::GetHammerUseCount(), 0);
  EXPECT_FALSE(Data1010Utils::restoreGame);
}

// The keys and list forms are spelled out as literals, not taken from the code's constants,
// because saved profiles depend on them: renaming a key would lose the player's value under the
// old one.
TEST_F(Data1010UtilsTest, WritesUnderTheStoredKeyTexts) {
  Data1010Utils::SaveCurrentScore(730);
  Data1010Utils::SetBestScore(900);
  Data1010Utils::SetGameOver(true);
  // A board is stored as triples of row, column and colour: here cell (2, 3) in colour 5, then
  // cell (0, 3) in colour 0.
  Data1010Utils::SaveBoardInfo({2, 3, 5, 0, 3, 0});
  // A tray is stored as triples of slot, shape id and colour. Slot 1 has no triple, which is how
  // an empty slot is stored.
  Data1010Utils::SaveShapeInfo({0, 14, 3, 2, 1102, 6});
  Data1010Utils::SetAdReviveTime(1);
  Data1010Utils::SetStarReviveTime(2);
  Data1010Utils::UnlockShape(1100);
  Data1010Utils::UnlockShape(3100);
  // Only 3100 is notified though both groups are unlocked, so the two lists are seen to be kept
  // apart.
  Data1010Utils::OnQuestNotified(3100);
  Data1010Utils::OnGameComplete();
  Data1010Utils::AddPlayTimes();
  Data1010Utils::AddPlayTimes();
  Data1010Utils::AddWatchVideoCount();
  Data1010Utils::AddHammerUseTime();

  // The defaults, -1 and "?", differ from every value expected here, so a key that was never
  // written fails the check instead of passing by chance.
  EXPECT_EQ(prefs().GetInt("KEY_1010_SCORE", -1), 730);
  EXPECT_EQ(prefs().GetInt("KEY_1010_BEST", -1), 900);
  EXPECT_EQ(prefs().GetInt("KEY_1010_GAMEOVER", -1), 1);
  EXPECT_EQ(prefs().GetString("KEY_1010_BOARD", "?"), "2,3,5,0,3,0");
  EXPECT_EQ(prefs().GetString("KEY_1010_SHAPE", "?"), "0,14,3,2,1102,6");
  EXPECT_EQ(prefs().GetInt("KEY_1010_REVIVE_TIME", -1), 1);
  EXPECT_EQ(prefs().GetInt("KEY_1010_STAR_REVIVE", -1), 2);
  EXPECT_EQ(prefs().GetString("KEY_1010_UNLOCK_SHAPES", "?"), "1100,3100");
  EXPECT_EQ(prefs().GetString("KEY_QUEST_NOTIFY", "?"), "3100");
  EXPECT_EQ(prefs().GetInt("KEY_COMPLETE_TIME", -1), 1);
  EXPECT_EQ(prefs().GetInt("KEY_PLAY_TIMES", -1), 2);
  EXPECT_EQ(prefs().GetInt("KEY_WATCH_AD_TIME", -1), 1);
  EXPECT_EQ(prefs().GetInt("KEY_HAMMER_USE", -1), 1);

  Data1010Utils::ClearBoardInfo();
  Data1010Utils::ClearShapeInfo();
  // One call zeroes both knock counters, the advert one and the star one. The keys stay: had they
  // been removed, the reads below would give -1.
  Data1010Utils::ClearRefreshTime();
  Data1010Utils::SetGameOver(false);
  EXPECT_EQ(prefs().GetString("KEY_1010_BOARD", "?"), "");
  EXPECT_EQ(prefs().GetString("KEY_1010_SHAPE", "?"), "");
  EXPECT_EQ(prefs().GetInt("KEY_1010_REVIVE_TIME", -1), 0);
  EXPECT_EQ(prefs().GetInt("KEY_1010_STAR_REVIVE", -1), 0);
  EXPECT_EQ(prefs().GetInt("KEY_1010_GAMEOVER", -1), 0);
}

TEST_F(Data1010UtilsTest, BoardAndTrayRoundTrip) {
  Board1010 board;
  board.AddBlock({0, 0}, 0);
  Data1010Utils::SaveBoard(board);
  EXPECT_EQ(prefs().GetString("KEY_1010_BOARD", ""), "0,0,0");
  EXPECT_EQ(Data1010Utils::GetBoard().ToStoredList(), (std::vector<int32_t>{0, 0, 0}));

  // Slot 2 comes before slot 0 on purpose: the order of the tray must survive the round trip, not
  // be sorted by slot.
  const std::vector<TrayShape1010> tray = {{2, 1102, 6}, {0, 14, 3}};
  Data1010Utils::SaveTray(tray);
  EXPECT_EQ(Data1010Utils::GetTray(), tray);
  EXPECT_EQ(Data1010Utils::GetShapeInfo(), (std::vector<int32_t>{2, 1102, 6, 0, 14, 3}));
}

// A damaged entry costs only itself: the entries around it are read, and the next write keeps them.
TEST_F(Data1010UtilsTest, DamagedListEntriesAreSkippedAndTheOthersKept) {
  using List = std::vector<int32_t>;
  // One damaged text, the key it is stored under, and the list that should be read from it.
  struct Case {
    const char* key;
    const char* text;
    List read;
  };
  // Boards and trays are read by threes, and a bad number drops its whole triple without shifting
  // the next: "5,5,x,0,0,1" still gives 0,0,1. A triple also goes when its column, slot or colour
  // is out of range, or when its cell or slot was already taken, so "3,4,1,3,4,2" keeps colour 1.
  // An unknown shape id is the exception: 99 is read as shape 1 and the slot stays filled. Numbers
  // are strict, so the space in "0, 14,3" costs that triple.
  const Case cases[] = {
      {"KEY_1010_UNLOCK_SHAPES", "1100,3100,", {1100, 3100}},
      {"KEY_1010_UNLOCK_SHAPES", "1100,abc,3100", {1100, 3100}},
      {"KEY_1010_UNLOCK_SHAPES", "1100,,3100", {1100, 3100}},
      {"KEY_QUEST_NOTIFY", "3100;1100,2300", {2300}},
      {"KEY_1010_BOARD", "0,0,1,", {0, 0, 1}},
      {"KEY_1010_BOARD", "0,0,1,5,5,x", {0, 0, 1}},
      {"KEY_1010_BOARD", "5,5,x,0,0,1", {0, 0, 1}},
      {"KEY_1010_BOARD", "0,0", {}},
      {"KEY_1010_BOARD", "3,4,1,3,4,2", {3, 4, 1}},
      {"KEY_1010_BOARD", "0,10,1,2,3,4,0,0,99", {2, 3, 4}},
      {"KEY_1010_SHAPE", "0,99,1,1,14,3", {0, 1, 1, 1, 14, 3}},
      {"KEY_1010_SHAPE", "5,14,3,1,14,2", {1, 14, 2}},
      {"KEY_1010_SHAPE", "0, 14,3,2,1102,6", {2, 1102, 6}},
      {"KEY_1010_SHAPE", "0,14,3,0,1,2,2,14,99", {0, 14, 3}},
  };
  for (const Case& c : cases) {
    // The unlocked groups are cached after their first read, so without a reset in each round the
    // next text would never be looked at.
    eng::Engine::Get().ResetForTest();
    prefs().SetString(c.key, c.text);
    const std::string what = std::string(c.key) + "=" + c.text;
    const std::string key = c.key;
    if (key == "KEY_1010_UNLOCK_SHAPES") {
      EXPECT_EQ(Data1010Utils::GetUnlockedGroups(), c.read) << what;
      // Adding a group rewrites the whole list from what was read, so "1100,abc,3100" becomes
      // "1100,3100,1200". No case holds 1200 already, so it is appended each time.
      Data1010Utils::UnlockShape(1200);
      List stored = c.read;
      stored.push_back(1200);
      EXPECT_EQ(prefs().GetString(c.key, ""), GameUtils::JoinIntList(stored)) << what;
    } else if (key == "KEY_QUEST_NOTIFY") {
      // In "3100;1100,2300" the semicolon spoils the whole first entry, so neither 3100 nor 1100
      // may count as notified.
      for (int gid : {1100, 2300, 3100})
        EXPECT_EQ(Data1010Utils::IsQuestNotified(gid), gid == 2300) << what << " " << gid;
    } else if (key == "KEY_1010_BOARD") {
      EXPECT_EQ(Data1010Utils::GetBoardInfo(), c.read) << what;
      // The list is already clean when the board is built from it, so going through Board1010 must
      // lose nothing more.
      EXPECT_EQ(Data1010Utils::GetBoard().ToStoredList(), c.read) << what;
    } else {
      EXPECT_EQ(Data1010Utils::GetShapeInfo(), c.read) << what;
      EXPECT_EQ(Tray1010::ToStoredList(Data1010Utils::GetTray()), c.read) << what;
    }
  }
}

TEST_F(Data1010UtilsTest, DamagedNumbersReadAsDefaults) {
  prefs().SetInt("KEY_1010_SCORE", -40);
  prefs().SetInt("KEY_1010_BEST", -1);
  prefs().SetInt("KEY_1010_REVIVE_TIME", -5);
  prefs().SetInt("KEY_1010_STAR_REVIVE", -2);
  // Text under a key that is read as a number. The count starts from 0, so the single AddPlayTimes
  // below brings it to 1.
  prefs().SetString("KEY_PLAY_TIMES", "many");
  // Only the game-over flag has a positive damaged value: 7 must not pass for true.
  prefs().SetInt("KEY_1010_GAMEOVER", 7);
  EXPECT_EQ(Data1010Utils::GetCurrentScore(), 0);
  EXPECT_EQ(Data1010Utils::GetBestScore(), 0);
  EXPECT_EQ(Data1010Utils::GetAdReviveTime(), 0);
  EXPECT_EQ(Data1010Utils::GetStarReviveTime(), 0);
  EXPECT_FALSE(Data1010Utils::GetGameOver());
  Data1010Utils::AddPlayTimes();
  EXPECT_EQ(Data1010Utils::GetPlayTimes(), 1);
}

// Knock counters are read within the allowance, so the knocks left never fall below zero.
TEST_F(Data1010UtilsTest, StoredKnockCountersAreClampedToTheAllowance) {
  struct Case {
    int star, ad;
    int starRead, adRead;
  };
  // The allowance is 3 knocks in all, and stars are counted first: a stored 2 and 2 reads as 2
  // stars and 1 advert, and 3 and 3 leaves nothing for adverts.
  const Case cases[] = {{9, 0, 3, 0}, {0, 9, 0, 3}, {2, 2, 2, 1}, {3, 3, 3, 0}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    // There is no reset between the cases, so this also relies on the counters being read from the
    // store each time, unlike the cached best score.
    prefs().SetInt("KEY_1010_STAR_REVIVE", c.star);
    prefs().SetInt("KEY_1010_REVIVE_TIME", c.ad);
    const int star = Data1010Utils::GetStarReviveTime(), ad = Data1010Utils::GetAdReviveTime();
    EXPECT_EQ(star, c.starRead) << c.star << "," << c.ad;
    EXPECT_EQ(ad, c.adRead) << c.star << "," << c.ad;
    EXPECT_GE(Rules1010::GetHammerLeft(star, ad), 0) << c.star << "," << c.ad;
  }
}

TEST_F(Data1010UtilsTest, CachedValuesLoadOncePerRun) {
  prefs().SetInt("KEY_1010_BEST", 1200);
  // The repeated 1100 is read once, at its first place.
  prefs().SetString("KEY_1010_UNLOCK_SHAPES", "1100,3100,1100");
  Data1010Utils::InitUserData();
  EXPECT_EQ(Data1010Utils::GetBestScore(), 1200);
  EXPECT_EQ(Data1010Utils::GetUnlockedGroups(), (std::vector<int32_t>{1100, 3100}));
  // A value written behind the cache shows only in the next run.
  prefs().SetInt("KEY_1010_BEST", 5000);
  Data1010Utils::InitUserData();
  EXPECT_EQ(Data1010Utils::GetBestScore(), 1200);
  // Drops the cache but not the store, as a new run would. The next getter loads the values by
  // itself, without InitUserData.
  Data1010Utils::ResetStatics();
  EXPECT_EQ(Data1010Utils::GetBestScore(), 5000);
}

TEST_F(Data1010UtilsTest, BestScoreOnlyRises) {
  Data1010Utils::SetBestScore(800);
  Data1010Utils::SetBestScore(800);
  Data1010Utils::SetBestScore(300);
  EXPECT_EQ(Data1010Utils::GetBestScore(), 800);
  // Removes the key behind the cache, so that a write by the next call would show as the key
  // coming back.
  prefs().DeleteKey("KEY_1010_BEST");
  // Equal to the cached best: nothing is written.
  Data1010Utils::SetBestScore(800);
  EXPECT_FALSE(prefs().HasKey("KEY_1010_BEST"));
}

TEST_F(Data1010UtilsTest, GroupsAreStoredOnceInTheirOrder) {
  Data1010Utils::UnlockShape(3100);
  Data1010Utils::UnlockShape(1100);
  Data1010Utils::UnlockShape(3100);
  EXPECT_EQ(prefs().GetString("KEY_1010_UNLOCK_SHAPES", ""), "3100,1100");
  EXPECT_TRUE(Data1010Utils::IsShapeCollected(1100));
  EXPECT_FALSE(Data1010Utils::IsShapeCollected(1200));
  Data1010Utils::OnQuestNotified(2300);
  Data1010Utils::OnQuestNotified(2300);
  EXPECT_EQ(prefs().GetString("KEY_QUEST_NOTIFY", ""), "2300");
  // Forces the checks below to read the stored text instead of the lists still held in memory.
  Data1010Utils::ResetStatics();
  EXPECT_EQ(Data1010Utils::GetUnlockedGroups(), (std::vector<int32_t>{3100, 1100}));
  EXPECT_TRUE(Data1010Utils::IsQuestNotified(2300));
}

TEST_F(Data1010UtilsTest, EngineResetStartsFromAFreshInstall) {
  Data1010Utils::UnlockShape(1100);
  Data1010Utils::SetBestScore(400);
  eng::Engine::Get().ResetForTest();
  // Checked before the getters, since a getter can load the cache by itself.
  EXPECT_FALSE(Data1010Utils::dataInited);
  EXPECT_TRUE(Data1010Utils::GetUnlockedGroups().empty());
  EXPECT_EQ(Data1010Utils::GetBestScore(), 0);
}

TEST_F(Data1010UtilsTest, JoinsStartUpAndTheLeaderboard) {
  // Written before the start-up call, which loads the best score into the cache.
  prefs().SetInt("KEY_1010_BEST", 4321);
  ASSERT_TRUE(GameConfig::HasUserDataInit(GameConfig::GAME_1010));
  GameConfig::InitAllUserData();
  EXPECT_TRUE(Data1010Utils::dataInited);
  EXPECT_EQ(PlayServiceRank::LeaderboardValue(GameConfig::GAME_1010), 4321);
  // The restore flag is the navigation's own.
  RestoreFlags::block1010 = true;
  // Set through one name and read through the other, so both must refer to the same flag.
  EXPECT_TRUE(Data1010Utils::restoreGame);
  // The flag is static, so it is put back to keep it from staying set after this test.
  RestoreFlags::block1010 = false;
}

TEST_F(Data1010UtilsTest, QuestsReadTheStoredCounters) {
  Data1010Utils::AddPlayTimes();
  for (int i = 0; i < 5; ++i) Data1010Utils::OnGameComplete();
  Data1010Utils::AddHammerUseTime();
  Data1010Utils::AddWatchVideoCount();
  Data1010Utils::SetBestScore(5200);
  UserData::LoginToday();
  const QuestCounters c = Quest1010Utils::CurrentCounters();
  EXPECT_EQ(c.playTimes, 1);
  EXPECT_EQ(c.gamesFinished, 5);
  EXPECT_EQ(c.hammerUse, 1);
  EXPECT_EQ(c.watchVideo, 1);
  EXPECT_EQ(c.bestScore, 5200);
  EXPECT_EQ(c.loginDays, 1);
  // Compared with the live balance, so the test does not depend on how many coins a new profile
  // has.
  EXPECT_EQ(c.coins, UserData::GetCoinAmount());

  EXPECT_EQ(Quest1010Utils::GetCompletedQustAfterGamePlayed(), 3400);
  EXPECT_EQ(Quest1010Utils::GetCompletedQuestAfterHammerUse(), 3100);
  EXPECT_EQ(Quest1010Utils::GetCompletedQuestAfterBestScore(0, 5200), 2300);
  // -1 means that no quest was completed: one login day is short of the three that group 1500 asks
  // for.
  EXPECT_EQ(Quest1010Utils::GetCompletedQuestAfterLogin(), -1);
  // 1100, 1200, 2300, 3100 and 3400 are complete; 1100 is collected.
  Data1010Utils::UnlockShape(1100);
  // Collected quests still count as complete, so the ready ones are the difference: 5 - 1 = 4.
  EXPECT_EQ(Quest1010Utils::GetQuestCompleteCount(), 5);
  EXPECT_EQ(Quest1010Utils::GetQuestCollectedCount(), 1);
  EXPECT_EQ(Quest1010Utils::GetReadyQuestCount(), 4);
  // Indexes count from zero, and 1100 at index 0 is already collected, so 1200 is the first one
  // ready.
  EXPECT_EQ(Quest1010Utils::GetFirstReadyIndex(), 1);
  // Group 1300 asks for ten adverts and one has been counted, which leaves 9.
  EXPECT_EQ(Quest1010Utils::GetItemState(Shape1010Utils::GetUnlockCondition(1300)).watchLeft, 9);
}

TEST_F(Data1010UtilsTest, QuestDescriptionsFillInTheAmount) {
  // Set before the first description is asked for, as the wording is read from the assets.
  eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
  EXPECT_EQ(Quest1010Utils::GetQuestDesc(Shape1010Utils::GetUnlockCondition(1300)), "WATCH AD ×10");
  EXPECT_EQ(Quest1010Utils::GetQuestDesc(Shape1010Utils::GetUnlockCondition(1500)),
            "LOGIN FOR 3 DAYS");
  EXPECT_EQ(Quest1010Utils::GetQuestDesc(Shape1010Utils::GetUnlockCondition(1100)), "PLAY ONCE");
  // A condition built by hand from group, kind and amount; the amount is filled in as plain
  // digits, without separators.
  EXPECT_EQ(Quest1010Utils::GetQuestDesc({2900, UnlockType::GET_SCORE, 50000}), "GET 50000 POINTS");
  EXPECT_EQ(Quest1010Utils::GetQuestDesc({1, static_cast<UnlockType>(42), 3}), "");
}

}  // namespace
