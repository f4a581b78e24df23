// Levels in virtual time: the merge that reaches the need opens the level-up dialog at the end of
// the turn with the new level stored; its plain reward pays 25 coins, and asks for an interstitial
// afterwards only from level 4 on.
#include <gtest/gtest.h>

#include "dice_screen_fixture.h"
#include "games/dice/dialog_level_up.h"

namespace dice_screen_test {
namespace {

// Starts a saved game just short of the next level, drops a 3 beside two others so that the merge
// crosses it, then collects a reward and counts coins and interstitials. Stored values are checked
// right after the drop, the dialog only once virtual time has carried the turn to its end. The
// parameterised test takes the plain reward, the last test the advert one.
struct LevelCase {
  const char* name;
  int level, exp;
  int newLevel, expAfter;
  bool interstitial;
};

class DiceLevelTest : public DiceScreenTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DiceLevelTest, TheLevelUpDialogPays25AndTheInterstitialRuleFollowsTheLevel) {
  const LevelCase& c = GetParam();
  SkipTutorial();
  DataMergedUtils::SetLevel(c.level);
  DataMergedUtils::SetExp(c.exp);
  SaveGame({0, 0, 3, 0, 1, 3}, {0, 1, {3}});
  LaunchAndOpen();
  const int coins = UserData::GetCoinAmount();

  DropOn({0, 2});
  EXPECT_EQ(DataMergedUtils::GetLevel(), c.newLevel) << "stored as it will settle";
  EXPECT_EQ(DataMergedUtils::GetExp(), c.expAfter);
  EXPECT_EQ(Find(DialogLevelUp::NODE_NAME), nullptr) << "not before the turn ends";
  Seconds(1.f);
  ASSERT_NE(Find(DialogLevelUp::NODE_NAME), nullptr);
  // The dialog opens on the old level and counts up: for a new level of 2 it reads 1 here and 2
  // two seconds later, though 2 was stored at the drop.
  EXPECT_EQ(TextOf(std::string(DialogLevelUp::NODE_NAME) + "/levelText"),
            std::to_string(c.newLevel - 1));
  Seconds(2.f);
  EXPECT_EQ(TextOf(std::string(DialogLevelUp::NODE_NAME) + "/levelText"),
            std::to_string(c.newLevel));
  EXPECT_EQ(TextOf("textCurrentLevel"), std::to_string(c.newLevel));

  // Counted just before the press, so that only an interstitial following the reward makes a
  // difference.
  const int shown = Net().ShownCount("interstitial");
  Press("OnClickContinue");
  EXPECT_EQ(Find(DialogLevelUp::NODE_NAME), nullptr);
  Seconds(4.f);
  EXPECT_EQ(UserData::GetCoinAmount(), coins + UtilsMerged::LEVELUP_REWARD);
  EXPECT_EQ(Net().ShownCount("interstitial") - shown, c.interstitial ? 1 : 0);
}

// New levels 3 and 4 sit on either side of the interstitial rule, which goes by the level reached:
// starting at 3 and reaching 4 already shows one.
INSTANTIATE_TEST_SUITE_P(Levels, DiceLevelTest,
                         ::testing::Values(LevelCase{"FromOneWith44Points", 1, 44, 2, 2, false},
                                           LevelCase{"ToLevelFour", 3, 66, 4, 2, true},
                                           LevelCase{"ToLevelThree", 2, 59, 3, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceScreenTest, TheAdvertRewardOfALevelUpPays150WithoutAnInterstitial) {
  SkipTutorial();
  // At this level the plain reward would bring an interstitial, so an unchanged count shows that
  // the advert reward skips it.
  DataMergedUtils::SetLevel(5);
  DataMergedUtils::SetExp(95);
  SaveGame({0, 0, 3, 0, 1, 3}, {0, 1, {3}});
  LaunchAndOpen();
  const int coins = UserData::GetCoinAmount();
  DropOn({0, 2});
  Seconds(2.f);
  const int shown = Net().ShownCount("interstitial");
  Press("OnClickTripleReward");
  ASSERT_EQ(Net().Showing(), "rewarded");
  Net().Finish();
  Frames(1);
  Seconds(0.6f);
  EXPECT_EQ(Find(DialogLevelUp::NODE_NAME), nullptr);
  Seconds(4.f);
  EXPECT_EQ(UserData::GetCoinAmount(), coins + UtilsMerged::LEVELUP_REWARD_RV);
  EXPECT_EQ(Net().ShownCount("interstitial"), shown);
}

}  // namespace
}  // namespace dice_screen_test
