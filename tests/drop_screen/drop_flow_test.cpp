// Drop numbers flows in virtual time from a stored game: a chain's combo message, the score bonus
// of a new maximum, the revive offer with its countdown and what a revive removes, the end of the
// game without revives, its coins, and the preview timer running under the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/user_data.h"
#include "engine/node.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/dialog_over2048.h"
#include "tests/drop_screen/drop_screen_fixture.h"
#include "tests/support/reward_kill.h"

namespace drop_screen_test {
namespace {

using Triples = std::vector<int32_t>;

// Rows 0 to 4 full of two alternating numbers that never merge: any drop rests in row 5.
Triples FullBoardOfTens() {
  // Neighbours in a row or a column differ by one in row + col, so one holds 10 and the other 11:
  // (0,0) is 10, (0,1) and (1,0) are 11. Dropping a 1 matches neither, which makes the board full
  // for certain.
  Triples board;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) board.insert(board.end(), {row, col, 10 + (row + col) % 2});
  return board;
}

// Copies the row, col, power triples whose row is under the limit and keeps their order, so the
// result compares directly with ToStoredList(). With limit 3 the full board keeps 15 of its 25
// blocks.
Triples RowsBelow(const Triples& board, int row) {
  Triples kept;
  for (size_t i = 0; i < board.size(); i += 3)
    if (board[i] < row) kept.insert(kept.end(), {board[i], board[i + 1], board[i + 2]});
  return kept;
}

// Stored values are written before the launch, so the screen opens on them. In SaveGame's second
// list the first number is the block that falls first: {6, 2, 1} drops a 6.
class DropFlowTest : public DropScreenFixture {};

TEST_F(DropFlowTest, FourMergesInATurnShowGood) {
  // Column 2 holds 32, 16, 8, 4 upwards; a 4 dropped on it chains down the column.
  SaveGame({0, 2, 5, 1, 2, 4, 2, 2, 3, 3, 2, 2}, {2, 2, 1});
  ASSERT_TRUE(LaunchResumed());
  Resume();
  DropAt(2);
  ASSERT_TRUE(RunUntil([] { return TextOf("comboText") == "Good!"; }, 5.f))
      << "the combo text after four merges";
  // Each merge scores the value of the block it makes: 4 + 4 gives 8, then 16, 32 and 64, 120 in
  // all. The last one is power 6, left alone in row 0.
  EXPECT_EQ(Screen()->currentScore, 8 + 16 + 32 + 64);
  EXPECT_EQ(Screen()->board().ToStoredList(), (Triples{0, 2, 6}));
}

TEST_F(DropFlowTest, AReleaseOverAColumnStackedAboveTheBlockDropsItWhereItIs) {
  // Column 3 stacks up to row 4; the block sinks in column 2 below the top of that stack.
  SaveGame({0, 3, 1, 1, 3, 2, 2, 3, 3, 3, 3, 4, 4, 3, 5}, {6, 2, 1});
  ASSERT_TRUE(LaunchResumed());
  Resume();
  // Column 3 is filled up to row 4, so its next free cell is row 5. Once the block has sunk below
  // the height of that row it can't enter the column any more; releasing it earlier would test an
  // ordinary move.
  ASSERT_TRUE(RunUntil(
      [] { return Screen()->currentBlock->node()->position().y < Drop2048Utils::GetBlockPosY(5); },
      6.f));
  DropAt(3);
  EXPECT_EQ(Screen()->currentBlockDropCol, 2) << "the move was refused";
  ASSERT_TRUE(RunUntil([] { return Screen()->board().GetBlock(0, 2) != nullptr; }, 2.f));
  // Power 6 beside the 1 at the foot of column 3 does not merge, so the block is found unchanged
  // in row 0.
  EXPECT_EQ(Screen()->board().GetBlock(0, 2)->power, 6);
  EXPECT_EQ(Screen()->board().GetTargetRowOfCol(3), 5) << "column 3 is as it was";
}

TEST_F(DropFlowTest, ANewMaximumOf512OpensTheScoreBonus) {
  const struct {
    const char* handler;
    int coins;
  } choices[] = {{"OnClickDefault", 16}, {"OnClickWatch", 80}};
  // Each choice plays from a fresh start with 0 coins, so the balance at the end is the reward
  // itself: 16 for the plain button, five times that after the advert. The stored 8 and the
  // dropped 8 merge to power 9, which is 512.
  for (const auto& choice : choices) {
    Fresh();
    Prefs().SetInt("KEY_GOODS_COIN", 0);
    SaveGame({0, 2, 8}, {8, 2, 1});
    ASSERT_TRUE(LaunchResumed());
    Resume();
    DropAt(2);
    ASSERT_TRUE(RunUntil([] { return Find("BonusDialog") != nullptr; }, 5.f)) << choice.handler;
    EXPECT_TRUE(Screen()->gamePaused);
    Seconds(0.6f);
    Press(choice.handler);
    if (std::string(choice.handler) == "OnClickWatch") {
      Seconds(1.1f);
      ASSERT_TRUE(Net().Finish());
    }
    Seconds(4.f);
    FinishAdvert();  // the plain reward ends with an interstitial
    EXPECT_EQ(Coins(), choice.coins) << choice.handler;
    EXPECT_EQ(Find("BonusDialog"), nullptr);
    EXPECT_TRUE(Shown("tapToPlayText")) << "the game waits for a tap after the reward";
  }
}

TEST_F(DropFlowTest, AReviveClearsRowsThreeToFiveAndKeepsTheRest) {
  Prefs().SetInt("KEY_GOODS_COIN", 500);
  SaveGame(FullBoardOfTens(), {1, 2, 1});
  ASSERT_TRUE(LaunchResumed());
  Resume();
  DropAt(2);
  ASSERT_TRUE(RunUntil([] { return Find("ReviveDialog") != nullptr; }, 3.f));
  // The game already counts as over while the offer is open; only a revive takes the flag back, as
  // checked below.
  EXPECT_TRUE(DataDrop2048Utils::IsGameOver());
  Press("OnClickUseCoin");
  Frames(2);
  EXPECT_EQ(Coins(), 450) << "the first revive costs 50";
  EXPECT_EQ(Screen()->reviveTimeCoin, 1);
  // The block that came to rest in row 5 is removed along with rows 3 and 4.
  EXPECT_EQ(Screen()->board().ToStoredList(), RowsBelow(FullBoardOfTens(), 3));
  EXPECT_FALSE(DataDrop2048Utils::IsGameOver());
  EXPECT_EQ(Prefs().GetInt("KEY_COIN_REVIVE_DROP_NUMBERS", -1), 1);
  Seconds(1.1f);
  EXPECT_TRUE(Shown("tapToPlayText"));
  EXPECT_NE(Screen()->currentBlock, nullptr) << "the next block came";
}

TEST_F(DropFlowTest, TheReviveOfferGivesUpAfterEightSeconds) {
  SaveGame(FullBoardOfTens(), {1, 2, 1});
  ASSERT_TRUE(LaunchResumed());
  Resume();
  DropAt(2);
  ASSERT_TRUE(RunUntil([] { return Find("ReviveDialog") != nullptr; }, 3.f));
  // RunUntil stops when the dialog is found, so the time runs from its opening. The two waits, 7.8
  // and then 8.2 seconds in total, enclose the eight-second limit.
  Seconds(7.8f);
  EXPECT_NE(Find("ReviveDialog"), nullptr) << "still counting down";
  Seconds(0.4f);
  EXPECT_EQ(Find("ReviveDialog"), nullptr);
  EXPECT_EQ(LastToast(), "Game Over!");
  EXPECT_TRUE(RunUntilFound("DialogGameOver", 3.f));
}

TEST_F(DropFlowTest, TheFifthFullBoardEndsWithoutARevive) {
  SaveGame(FullBoardOfTens(), {1, 2, 1});
  // Two revives by advert and two by coins use up the four a game allows; both kinds count towards
  // one limit, so no offer may open.
  Prefs().SetInt("KEY_AD_REVIVE_DROP_NUMBERS", 2);
  Prefs().SetInt("KEY_COIN_REVIVE_DROP_NUMBERS", 2);
  ASSERT_TRUE(LaunchResumed());
  Resume();
  DropAt(2);
  ASSERT_TRUE(RunUntilFound("DialogGameOver", 4.f));
  EXPECT_EQ(Find("ReviveDialog"), nullptr);
  EXPECT_EQ(LastToast(), "Game Over!");
  EXPECT_EQ(DataDrop2048Utils::GetCompleteTime(), 1);
}

TEST_F(DropFlowTest, GameOverPaysByTheScore) {
  // The cases with a score fit 10 + score / 256 in whole numbers: 255 gives 10, 256 gives 11 and
  // 90 * 256 gives 100. A score of 0 pays nothing, not 10.
  const struct { int score, coins; } cases[] = {{0, 0}, {255, 10}, {256, 11}, {90 * 256, 100}};
  for (const auto& c : cases) {
    Fresh();
    Prefs().SetInt("KEY_GOODS_COIN", 0);
    SaveGame(FullBoardOfTens(), {1, 2, 1});
    Prefs().SetInt("KEY_SCORE_DROP_NUMBERS", c.score);
    // Four revives are already spent, so the full board leads straight to the game-over dialog
    // without a countdown.
    Prefs().SetInt("KEY_AD_REVIVE_DROP_NUMBERS", 4);
    ASSERT_TRUE(LaunchResumed());
    Resume();
    DropAt(2);
    ASSERT_TRUE(RunUntilFound("DialogGameOver", 4.f)) << c.score;
    ASSERT_TRUE(RunUntil([] { return Shown("BtnCollect"); }, 6.f)) << c.score;
    EXPECT_EQ(TextOf("coinAddText"), "+" + std::to_string(c.coins)) << c.score;
    Press("OnClickDefaultBonus");
    // The payout takes time after the press, so the balance is read only when the restart button
    // shows.
    ASSERT_TRUE(RunUntil([] { return Shown("BtnRestart"); }, 6.f)) << c.score;
    EXPECT_EQ(Coins(), c.coins) << c.score;
  }
}

TEST_F(DropFlowTest, ASecondGiveUpEndsNothingMore) {
  Prefs().SetInt("KEY_GOODS_COIN", 0);
  SaveGame(FullBoardOfTens(), {1, 2, 1});
  Prefs().SetInt("KEY_SCORE_DROP_NUMBERS", 2560);
  ASSERT_TRUE(LaunchResumed());
  // Called directly, twice in a row with no time passing between, so the second call arrives
  // before the game-over dialog has opened.
  Screen()->OnGiveUp();
  Screen()->OnGiveUp();
  EXPECT_EQ(UserData::GetCoinsOwed(), DialogOver2048::GetCoinBonus(2560))
      << "the game's coins are owed once";
  EXPECT_EQ(DataDrop2048Utils::GetCompleteTime(), 1);
  ASSERT_TRUE(RunUntilFound("DialogGameOver", 4.f));
  // Leaves time for a second dialog to open, if one had been scheduled. The children are then
  // counted by name, as finding one dialog would not reveal another.
  Seconds(2.f);
  int dialogs = 0;
  for (const eng::NodePtr& child : Screen()->dialogLayer->children())
    if (child->name() == "DialogGameOver") ++dialogs;
  EXPECT_EQ(dialogs, 1);
}

using DropRewardKillTest = test_support::RewardKillTest<DropScreenFixture>;

// Killed before the game's coins are collected, while their gems fly, or after: the next start pays
// what was still owed, so the player ends with the game's coins (tripled or not), never twice.
TEST_F(DropRewardKillTest, TheGamesCoinsSurviveAKillBeforeTheyLand) {
  constexpr int kScore = 20 * 256;
  for (const test_support::RewardKill& c : test_support::kRewardKills) {
    FreshInstall();
    // The balance of a fresh install is taken as the base, so the check below is on what the game
    // added.
    const int coins = UserData::GetCoinAmount();
    SaveGame(FullBoardOfTens(), {1, 2, 1});
    Prefs().SetInt("KEY_SCORE_DROP_NUMBERS", kScore);
    Prefs().SetInt("KEY_AD_REVIVE_DROP_NUMBERS", 4);
    ASSERT_TRUE(LaunchResumed());
    Resume();
    DropAt(2);
    ASSERT_TRUE(RunUntilRewardOffered()) << c.name;
    KillAndRestart(c);
    EXPECT_EQ(UserData::GetCoinAmount(),
              coins + c.factor * Drop2048Utils::GetGameOverReward(kScore))
        << c.name;
  }
}

TEST_F(DropFlowTest, ThePreviewTimerRunsWhilePaused) {
  Prefs().SetInt("KEY_GOODS_COIN", 100);
  // With the tutorial marked as done, the launch goes to an ordinary game.
  Prefs().SetInt("KEY_GUIDE_DONE_DROP_NUMBERS", 1);
  ASSERT_TRUE(LaunchNew());
  ASSERT_TRUE(Shown("tapToPlayText")) << "a first game waits for a tap";
  Resume();
  Press("OnClickShowNext");
  ASSERT_NE(Find("ShowNextDialog"), nullptr);
  Seconds(0.5f);
  Press("OnClickUseCoin");
  Frames(2);
  // The preview costs 75 of the 100 coins.
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(TextOf("nextBuffTimeText"), "20:00");
  EXPECT_NE(Find("NextBlock"), nullptr) << "the next number shows";
  EXPECT_FALSE(Shown("BtnShowNext"));
  Seconds(1.1f);
  ASSERT_TRUE(Screen()->gamePaused);
  Seconds(60.f);
  // 1.1 and 60 seconds have passed since the purchase: 1200 - 61.1 leaves 1138.9, which is shown
  // as 18:59 and not cut to 18:58. The tolerance on the next line leaves room for the two frames
  // run after the press.
  EXPECT_EQ(TextOf("nextBuffTimeText"), "18:59") << "the timer ran while the game was paused";
  EXPECT_NEAR(Screen()->nextBuffTimeLeft, 1200.0 - 61.1, 0.1);
}

}  // namespace
}  // namespace drop_screen_test
