// The dice reward in virtual time: a turn that explodes a die fills the jar, and at its end (with
// no level-up) the reward dialog opens; its plain reward pays 50 coins and asks for an
// interstitial afterwards.
#include <gtest/gtest.h>

#include "dice_screen_fixture.h"
#include "games/dice/dialog_dice_reward.h"

namespace dice_screen_test {
namespace {

// The last free cell (2, 2) of a full board: a 4 dropped there merges into a 5, a 6, a 7 and an 8
// that explodes.
const std::vector<int> kChainBoard = {4, 0, 7, 4, 1, 7, 4, 2, 7, 4, 3, 7, 4, 4, 7, 3, 0, 1,
                                      3, 1, 2, 3, 2, 7, 3, 3, 3, 3, 4, 1, 2, 0, 4, 2, 1, 4,
                                      2, 3, 6, 2, 4, 6, 1, 0, 4, 1, 1, 2, 1, 2, 5, 1, 3, 6,
                                      1, 4, 3, 0, 0, 5, 0, 1, 5, 0, 2, 5, 0, 3, 1, 0, 4, 6};

TEST_F(DiceScreenTest, AnExplosionFillsTheJarAndItsRewardPays50) {
  SkipTutorial();
  SaveGame(kChainBoard, {0, 1, {4}}, 100);
  LaunchAndOpen();
  const int coins = UserData::GetCoinAmount();
  DropOn({2, 2});
  EXPECT_EQ(DataMergedUtils::GetCurrentScore(), 100 + 4 * 4 + 5 * 5 * 2 + 6 * 4 * 3 + 50 * 4);
  Seconds(3.f);
  EXPECT_EQ(Find(DialogDiceReward::NODE_NAME), nullptr) << "the 8 is still shaking";
  Seconds(2.f);
  ASSERT_NE(Find(DialogDiceReward::NODE_NAME), nullptr);
  EXPECT_TRUE(Played(Sounds(), "dice_jar_full"));
  const int shown = Interstitials();
  Press("OnClickGetCoin");
  Seconds(4.f);
  EXPECT_EQ(UserData::GetCoinAmount(), coins + UtilsMerged::DICE_COIN_REWARD);
  EXPECT_EQ(Interstitials(), shown + 1);
}

}  // namespace
}  // namespace dice_screen_test
