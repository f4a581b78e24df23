// The end of a game in virtual time: a tray shape that fits nowhere opens the revive offer at
// 80 coins, then 160, and after two revives the game ends at once; a paid revive clears the
// middle; the countdown gives up by itself, silently, and the game-over dialog pays the coins.
#include <gtest/gtest.h>

#include "dice_screen_fixture.h"
#include "tests/support/reward_kill.h"

namespace dice_screen_test {
namespace {

struct ReviveCase {
  const char* name;
  int adRevives, coinRevives;
  const char* price;  // nullptr: no offer
};

class DiceReviveTest : public DiceScreenTest, public ::testing::WithParamInterface<ReviveCase> {
 protected:
  // A continued game whose pair fits nowhere.
  void OpenStuckGame(int ad, int coin) {
    SkipTutorial();
    SaveGame(CheckerBoard(), {0, 11, {3, 4}}, 120);
    DataMergedUtils::SetReviveTimeAd(ad);
    DataMergedUtils::SetReviveTimeCoin(coin);
    LaunchAndOpen();
  }
};

TEST_P(DiceReviveTest, TheOfferIsPricedByTheRevivesUsedAndEndsAfterTwo) {
  const ReviveCase& c = GetParam();
  OpenStuckGame(c.adRevives, c.coinRevives);
  const std::vector<std::string> toasts = Toasts();
  Seconds(1.2f);
  if (!c.price) {
    EXPECT_EQ(toasts, std::vector<std::string>{"Game Over!"});
    EXPECT_EQ(Find(GameMergedController::REVIVE_DIALOG), nullptr);
    Seconds(1.5f);
    SkipInterstitial();
    Seconds(0.6f);
    EXPECT_NE(Find(GameMergedController::GAME_OVER_DIALOG), nullptr);
    EXPECT_TRUE(DataMergedUtils::GetBoardInfo().empty()) << "the ended game is cleared";
    return;
  }
  EXPECT_EQ(toasts, std::vector<std::string>{"No move..."});
  Seconds(0.4f);
  ASSERT_NE(Find(GameMergedController::REVIVE_DIALOG), nullptr);
  EXPECT_TRUE(DataMergedUtils::IsGameOver());
  EXPECT_EQ(TextOf("ReviveDialog/coinNeedText"), std::string("\u00d7") + c.price);

  const int coins = UserData::GetCoinAmount();
  Press("OnClickReviveCoin");
  EXPECT_EQ(UserData::GetCoinAmount(), coins - std::stoi(c.price));
  EXPECT_EQ(Find(GameMergedController::REVIVE_DIALOG), nullptr);
  EXPECT_FALSE(DataMergedUtils::IsGameOver()) << "the paid revive is stored at once";
  EXPECT_EQ(DataMergedUtils::GetReviveTimeCoin(), c.coinRevives + 1);
  Seconds(2.6f);
  EXPECT_TRUE(Controller()->canOperate);
  for (int r = 1; r <= 3; ++r)
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(BoardDie({r, col}), nullptr) << r << col;
  EXPECT_TRUE(TrayShape()->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Revives, DiceReviveTest,
                         ::testing::Values(ReviveCase{"First", 0, 0, "80"},
                                           ReviveCase{"SecondAfterAnAdvert", 1, 0, "160"},
                                           ReviveCase{"SecondAfterCoins", 0, 1, "160"},
                                           ReviveCase{"NoThird", 1, 1, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceReviveTest, TheCountdownGivesUpByItselfAndTheGameOverDialogPays) {
  OpenStuckGame(0, 0);
  Seconds(1.1f);
  ASSERT_NE(Find(GameMergedController::REVIVE_DIALOG), nullptr);
  Sounds();
  Seconds(4.5f);
  EXPECT_EQ(ButtonOf("OnClickGiveUp"), nullptr) << "hidden until the last 3 seconds";
  Seconds(1.f);
  EXPECT_NE(ButtonOf("OnClickGiveUp"), nullptr);
  Toasts();
  Seconds(2.6f);
  EXPECT_EQ(Find(GameMergedController::REVIVE_DIALOG), nullptr);
  EXPECT_FALSE(Played(Sounds(), "click")) << "the countdown's end gives up silently";
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Game Over!"});
  EXPECT_TRUE(DataMergedUtils::GetBoardInfo().empty());
  EXPECT_EQ(DataMergedUtils::GetBestScore(), 120) << "the best is taken at the end";
  Seconds(1.3f);
  SkipInterstitial();
  Seconds(0.6f);
  ASSERT_NE(Find(GameMergedController::GAME_OVER_DIALOG), nullptr);
  EXPECT_EQ(DataMergedUtils::GetCompleteTime(), 1);
  Seconds(3.f);
  const int coins = UserData::GetCoinAmount();
  Press("OnClickDefaultBonus");
  Seconds(4.f);
  EXPECT_EQ(UserData::GetCoinAmount(), coins + UtilsMerged::GetCoinBonus(120));
  Press("OnClickRestart");
  Frames(3);
  Seconds(0.5f);
  EXPECT_EQ(Controller()->game().currentScore, 0);
  EXPECT_TRUE(Board().empty());
}

using DiceRewardKillTest = test_support::RewardKillTest<DiceScreenTest>;

// Killed before the game's coins are collected, while their gems fly, or after: the next start pays
// what was still owed, so the player ends with the game's coins (tripled or not), never twice.
TEST_F(DiceRewardKillTest, TheGamesCoinsSurviveAKillBeforeTheyLand) {
  constexpr int kScore = 1200;
  for (const test_support::RewardKill& c : test_support::kRewardKills) {
    FreshInstall();
    const int coins = UserData::GetCoinAmount();
    SkipTutorial();
    SaveGame(CheckerBoard(), {0, 11, {3, 4}}, kScore);
    DataMergedUtils::SetReviveTimeAd(1);
    DataMergedUtils::SetReviveTimeCoin(1);
    LaunchAndOpen();
    ASSERT_TRUE(RunUntilRewardOffered()) << c.name;
    KillAndRestart(c);
    EXPECT_EQ(UserData::GetCoinAmount(), coins + c.factor * UtilsMerged::GetCoinBonus(kScore))
        << c.name;
  }
}

}  // namespace
}  // namespace dice_screen_test
