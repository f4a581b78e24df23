// The end of a game in virtual time: "No move...", the interstitial and the game-over dialog, which
// counts the score up, shows the new best, pays score ÷ 100 coins (5 below 100, at most 100) or
// three times that after an advert, and then offers restart and home.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/daily_task_utils.h"
#include "block_screen_fixture.h"
#include "games/block/dialog_over1010.h"
#include "rewards/dialog_coin_bonus.h"
#include "tests/support/kill_restart.h"

namespace block_screen_test {
namespace {

// Drives a finished game from its last board to the hub or a new game, by stepping virtual time
// and pressing the dialog's real buttons. A nearly full board and three big shapes are stored
// before launch, so opening the screen finds no move and the end sequence starts by itself. The
// tests then check the dialog's state against the stored profile at set moments. Waits add up from
// the opening of the screen, so changing one shifts the checks after it.
class GameOverTest : public BlockScreenTest {
 protected:
  // A continued game at `score` with nothing fitting and no knock left: it ends when opened.
  void EndGameAt(int score, int best) {
    SkipTutorial();
    SaveGame(IsolatedHolesBoard(), kBigTray, score);
    // Two knocks paid with coins and one by advert leave none to offer; otherwise the knock dialog
    // would come up instead of the end.
    Data1010Utils::SetStarReviveTime(2);
    Data1010Utils::SetAdReviveTime(1);
    Data1010Utils::SetBestScore(best);
    Launch();
    OpenFromHub();
    // The interstitial comes 2 s after the end, the dialog 0.3 s after it.
    Seconds(2.05f);
    SkipInterstitial();
    Seconds(0.3f);
    ASSERT_NE(Dialog(), nullptr);
  }
  // Looked up afresh on each call, and null until the dialog opens, so it also serves as the test
  // for its presence.
  static DialogOver1010* Dialog() {
    eng::Node* node = Find(DialogOver1010::NODE_NAME);
    return node ? node->GetBehaviour<DialogOver1010>() : nullptr;
  }
  // Through the count to the reward section.
  static void WaitForReward() {
    // 2.75 s covers the slower path, where a new best delays the reward; without one it is there
    // by 2.15 s.
    Seconds(0.5f + 1.f + 1.25f);
    ASSERT_TRUE(Dialog()->rewardSection->active());
    ASSERT_TRUE(Dialog()->canClick);
  }
};

struct Reward {
  int score;
  int coins;
};

class GameOverRewardTest : public GameOverTest, public ::testing::WithParamInterface<Reward> {};

TEST_P(GameOverRewardTest, TheCollectedRewardIsTheScoreInHundreds) {
  const Reward r = GetParam();
  EndGameAt(r.score, 0);
  EXPECT_EQ(Dialog()->coinRewardOfGame, r.coins);
  EXPECT_EQ(Dialog()->coinAddText->text(), "+" + std::to_string(r.coins));
  WaitForReward();
  // Read before the press, so the check is on the difference and not on a fresh profile's balance.
  const int coins = UserData::GetCoinAmount();
  Press("OnClickDefaultBonus");
  EXPECT_FALSE(Dialog()->canClick);
  Seconds(2.3f);
  EXPECT_EQ(UserData::GetCoinAmount(), coins + r.coins);
  EXPECT_EQ(TextOf("DialogGameOver/CoinItem/coinAmountText"), std::to_string(coins + r.coins))
      << "the screen's coin widget was moved into the dialog";
}

// The minimum holds strictly below 100, so 99 pays more than 100 does. 2599 drops its remainder to
// give 25, and 25000 would give 250 but stops at the cap.
INSTANTIATE_TEST_SUITE_P(Scores, GameOverRewardTest,
                         ::testing::Values(Reward{99, 5}, Reward{100, 1}, Reward{2599, 25},
                                           Reward{0, 5}, Reward{25000, 100}));

TEST_F(GameOverTest, TheNoMoveSequenceStoresTheEndAndCountsTheGame) {
  SkipTutorial();
  SaveGame(IsolatedHolesBoard(), kBigTray, 1234);
  Data1010Utils::SetStarReviveTime(3);
  Launch();
  // Drains the launch sounds, so the count below covers only the opened game.
  Sounds();
  OpenFromHub();
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"No move..."}));
  const std::vector<std::string> sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "nomove"), 2);
  // The running score is cleared at once, while the best score and the daily count follow half a
  // second later.
  EXPECT_EQ(Data1010Utils::GetCurrentScore(), 0);
  EXPECT_EQ(Data1010Utils::GetBestScore(), 0);
  EXPECT_EQ(DailyTaskUtils::GetDailyPlayedTime(), 0);
  Seconds(0.55f);
  EXPECT_EQ(Data1010Utils::GetBestScore(), 1234) << "half a second after the end";
  EXPECT_EQ(DailyTaskUtils::GetDailyPlayedTime(), 1);
  Seconds(1.5f);
  EXPECT_EQ(Net().Showing(), "interstitial");
  EXPECT_EQ(Dialog(), nullptr);
  // Skipped directly, without the helper's extra frame, to show that the completed game is counted
  // with the dialog and not when the advert closes.
  Net().Skip();
  EXPECT_EQ(Data1010Utils::GetGameCompleteTime(), 0);
  Seconds(0.3f);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Data1010Utils::GetGameCompleteTime(), 1);
}

// A second shape dropped while the first drop's line is still clearing: when that clearing ends
// and nothing fits, the game ends as it does with time between the drops.
class SecondDropTest : public GameOverTest, public ::testing::WithParamInterface<float> {};

TEST_P(SecondDropTest, DuringAClearStillEndsTheGameWhenNothingFits) {
  // Row 0 full but for column 0, rows below a checkerboard: a 3 x 3 square fits nowhere.
  std::vector<int32_t> board;
  for (int c = 1; c < Utils1010::COLS; ++c) board.insert(board.end(), {0, c, 0});
  for (int r = 1; r < Utils1010::ROWS; ++r)
    for (int c = 0; c < Utils1010::COLS; ++c)
      if ((r + c) % 2 == 0) board.insert(board.end(), {r, c, r % Utils1010::COLOR_TYPE});
  SkipTutorial();
  SaveGame(board, {0, 1, 3, 1, 1, 4, 2, 19, 5});
  Data1010Utils::SetStarReviveTime(3);
  Launch();
  OpenFromHub();
  Seconds(0.3f);
  Toasts();
  DragShape(0, {0, 0});
  Seconds(GetParam());
  DragShape(1, {1, 0});
  Seconds(4.f);
  EXPECT_TRUE(Data1010Utils::GetGameOver());
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"No move..."}));
  SkipInterstitial();
  Seconds(0.5f);
  EXPECT_NE(Dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SecondDropTest, ::testing::Values(0.f, 2.f),
                         [](const auto& info) { return info.param > 0 ? "Later" : "AtOnce"; });

// Killed before the game's coins are collected, while their gems fly, or after: the next start pays
// what was still owed, tripled or not.
TEST_F(GameOverTest, TheGamesCoinsSurviveAKillBeforeTheyLand) {
  struct Case {
    const char* name;
    const char* press;  // nothing: killed before collecting
    float flying;
    int coins;
  };
  const Case cases[] = {{"BeforeCollecting", nullptr, 0.f, 12},
                        {"GemsFlying", "OnClickDefaultBonus", 1.9f, 12},
                        {"Landed", "OnClickDefaultBonus", 3.f, 12},
                        {"TripledFlying", "OnClickWatch", 1.f, 36}};
  for (const Case& c : cases) {
    SetUp();
    const int coins = UserData::GetCoinAmount();
    EndGameAt(1234, 0);
    WaitForReward();
    if (c.press) {
      Press(c.press);
      if (Net().Showing() == "rewarded") {
        ASSERT_TRUE(Net().Finish());
        Seconds(0.6f);
      }
      Seconds(c.flying);
    }
    const auto stored = test_support::StoredAtKill();
    SetUp();
    test_support::RestoreStore(stored);
    Launch();
    EXPECT_EQ(UserData::GetCoinAmount(), coins + c.coins) << c.name;
  }
}

TEST_F(GameOverTest, TheCountShowsANewBestWhenTheScoreReachesTheBest) {
  // The best is stored before the dialog opens, so a score equal to it must still count as new.
  EndGameAt(2599, 1000);
  EXPECT_EQ(TextOf("DialogGameOver/scoreText"), "0");
  Seconds(1.6f);
  EXPECT_EQ(TextOf("DialogGameOver/scoreText"), "2599");
  EXPECT_EQ(TextOf("DialogGameOver/bestText"), "2599") << "the game's score became the best";
  EXPECT_GT(Dialog()->newBestIcon->scale().x, 0.f);
  EXPECT_FALSE(Dialog()->rewardSection->active()) << "the reward waits 1.2 s after a new best";
  Seconds(1.15f);
  EXPECT_TRUE(Dialog()->rewardSection->active());
}

TEST_F(GameOverTest, NoNewBestBelowTheBestScore) {
  EndGameAt(100, 5000);
  Seconds(1.6f);
  EXPECT_EQ(TextOf("DialogGameOver/bestText"), "5000");
  EXPECT_EQ(Dialog()->newBestIcon->scale().x, 0.f);
  Seconds(0.55f);
  EXPECT_TRUE(Dialog()->rewardSection->active());
}

TEST_F(GameOverTest, AnAdvertTriplesTheRewardThenTheButtonsAppear) {
  EndGameAt(2599, 0);
  WaitForReward();
  const int coins = UserData::GetCoinAmount();
  Press("OnClickWatch");
  ASSERT_EQ(Net().Showing(), "rewarded");
  Net().Finish();
  Seconds(0.55f);
  EXPECT_EQ(TextOf("DialogGameOver/coinAddText"), "+25 × 3");
  // 25 × 3 = 75 coins are paid by now, but the buttons need about half a second more.
  Seconds(2.2f);
  EXPECT_EQ(UserData::GetCoinAmount(), coins + 75);
  EXPECT_FALSE(Dialog()->buttonSection->active());
  Seconds(0.55f);
  EXPECT_TRUE(Dialog()->buttonSection->active());
  EXPECT_FALSE(Dialog()->rewardSection->active());
  EXPECT_TRUE(Dialog()->canClick);
}

TEST_F(GameOverTest, RestartOpensANewGame) {
  EndGameAt(300, 0);
  WaitForReward();
  Press("OnClickDefaultBonus");
  Seconds(2.8f);
  Press("OnClickRestart");
  Frames(3);
  ASSERT_EQ(Scenes().currentName(), "Game1010");
  Game1010Controller* game = Controller();
  EXPECT_EQ(game->currentScore, 0);
  EXPECT_EQ(game->board().BlockCount(), 0);
  EXPECT_EQ(game->GetHammerLeft(), 3);
  EXPECT_FALSE(Data1010Utils::GetGameOver());
}

TEST_F(GameOverTest, HomeGoesBackToTheHubAndTheHubStartsANewGame) {
  EndGameAt(300, 0);
  WaitForReward();
  Press("OnClickDefaultBonus");
  Seconds(2.8f);
  Press("OnClickHome");
  Seconds(0.2f);
  ASSERT_EQ(Scenes().currentName(), "GameIndex");
  SkipInterstitial();
  EXPECT_EQ(TextOf("bestOf1010"), "300");
  OpenFromHub();
  // The same entry continues a saved game, so an empty board shows that the stored one was not
  // restored.
  EXPECT_EQ(Controller()->board().BlockCount(), 0) << "a finished game does not come back";
}

}  // namespace
}  // namespace block_screen_test
