// The score bonus in virtual time: passing 2500 points opens it with 10 coins or 80 after an
// advert; the plain reward is followed by an interstitial, the advert's is not; an end test that
// finds no move while it is open waits for its reward.
#include <gtest/gtest.h>

#include "block_screen_fixture.h"
#include "games/block/dialog_knock_sc.h"
#include "games/block/dialog_score_bonus_sc.h"
#include "rewards/dialog_coin_bonus.h"

namespace block_screen_test {
namespace {

// The board of isolated holes with row 0 one block short at (0,0): a single block there clears
// row 0 (100 points) and leaves the 2 x 2 and the 3 x 3 square fitting nowhere.
std::vector<int32_t> RowShortBoard() {
  std::vector<int32_t> board = IsolatedHolesBoard();
  board.insert(board.end(), {0, 5, 3});
  return board;
}
const std::vector<int32_t> kSingleAndSquares = {0, 1, 2, 1, 14, 5, 2, 19, 7};
// A second single block keeps the game going after the clear.
const std::vector<int32_t> kTwoSingles = {0, 1, 2, 1, 1, 5, 2, 19, 7};

class ScoreBonusTest : public BlockScreenTest {
 protected:
  // A continued game at 2450 points; the drop's clear passes 2500 with its fifth effect.
  void OpenAndClearRow(const std::vector<int32_t>& tray = kTwoSingles) {
    SkipTutorial();
    SaveGame(RowShortBoard(), tray, 2450);
    Launch();
    OpenFromHub();
    DragShape(0, {0, 0});
    Seconds(Utils1010::LINE_CHECK_DELAY + 5 * Utils1010::CRUSH_STEP_DELAY);
  }
  static eng::Node* BonusDialog() { return Find(DialogScoreBonusSc::NODE_NAME); }
  static std::string BonusText(const char* part) {
    return TextOf(std::string(DialogScoreBonusSc::NODE_NAME) + "/" + part);
  }
  static int Interstitials() { return Net().ShownCount("interstitial"); }
};

TEST_F(ScoreBonusTest, PassingTwoThousandFiveHundredOffersTenCoinsOrEightyAfterAnAdvert) {
  OpenAndClearRow();
  ASSERT_NE(BonusDialog(), nullptr);
  EXPECT_GE(Controller()->currentScore, 2500);
  EXPECT_EQ(BonusText("Title"), "2500 Points!");
  EXPECT_EQ(
      BonusText("descText"),
      "Congratulations! You get 2500 points in this game. \n\n Get your reward and continue.");
  EXPECT_EQ(BonusText("BtnGet/Label"), "+10");
  EXPECT_EQ(BonusText("BtnWatch/Label"), "+80");
}

TEST_F(ScoreBonusTest, ThePlainRewardPaysTenCoinsThenAnInterstitial) {
  OpenAndClearRow();
  ASSERT_NE(BonusDialog(), nullptr);
  Seconds(0.5f);
  const int coins = UserData::GetCoinAmount();
  const int shown = Interstitials();
  Press("OnClickGet");
  EXPECT_EQ(BonusDialog(), nullptr) << "it leaves the dialog layer before the reward";
  EXPECT_NE(Find(DialogCoinBonus::NODE_NAME), nullptr);
  Seconds(2.2f);
  EXPECT_EQ(UserData::GetCoinAmount(), coins + 10);
  EXPECT_EQ(Interstitials(), shown + 1);
}

TEST_F(ScoreBonusTest, TheAdvertRewardPaysEightyCoinsWithoutAnInterstitial) {
  OpenAndClearRow();
  ASSERT_NE(BonusDialog(), nullptr);
  const int coins = UserData::GetCoinAmount();
  Press("OnClickWatch");
  ASSERT_EQ(Net().Showing(), "rewarded");
  Net().Finish();
  Seconds(0.2f);
  EXPECT_NE(BonusDialog(), nullptr) << "paid a quarter of a second after the reward";
  Seconds(0.1f);
  EXPECT_EQ(BonusDialog(), nullptr);
  const int shown = Interstitials();
  Seconds(2.2f);
  EXPECT_EQ(UserData::GetCoinAmount(), coins + 80);
  EXPECT_EQ(Interstitials(), shown);
}

TEST_F(ScoreBonusTest, TheEndTestWaitsForTheBonusRewardAndRunsOneSecondAfterIt) {
  OpenAndClearRow(kSingleAndSquares);
  ASSERT_NE(BonusDialog(), nullptr);
  // The clear ends and the move's end test finds that neither square fits.
  Seconds(1.6f);
  Game1010Controller* game = Controller();
  EXPECT_TRUE(game->needCheckGameOverAfterBonusDialogClose);
  EXPECT_EQ(Find(DialogKnockSc::NODE_NAME), nullptr) << "never two dialogs at once";

  Press("OnClickGet");
  // The reward ends with its last gem; the game is over, so no interstitial follows it.
  const int shown = Interstitials();
  Seconds(DialogCoinBonus::GemLandingTime(6) + 0.05f);
  EXPECT_EQ(Interstitials(), shown);
  EXPECT_FALSE(game->needCheckGameOverAfterBonusDialogClose);
  EXPECT_FALSE(game->canOperate);
  Seconds(0.9f);
  EXPECT_EQ(Find(DialogKnockSc::NODE_NAME), nullptr);
  Seconds(0.15f);
  EXPECT_NE(Find(DialogKnockSc::NODE_NAME), nullptr);
}

}  // namespace
}  // namespace block_screen_test
