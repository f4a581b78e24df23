// The dice merge tutorial in virtual time: a drop off the marked cell goes back, the four drops
// play their merges and chains, the explosion clears the board, and the tutorial-done dialog opens
// a new game with the tutorial stored as done; the tutorial never gains experience or a best score.
#include <gtest/gtest.h>

#include "dice_screen_fixture.h"
#include "games/dice/rules/guide_merged_utils.h"

namespace dice_screen_test {
namespace {

class DiceTutorialTest : public DiceScreenTest {};

TEST_F(DiceTutorialTest, FourScriptedDropsEndInTheTutorialDoneDialogAndANewGame) {
  LaunchAndOpen();
  GameMergedController* screen = Controller();
  ASSERT_TRUE(screen->guideMode);
  // Only active nodes are found: the header and the refresh button are hidden.
  EXPECT_EQ(Find("headerSection"), nullptr);
  EXPECT_EQ(ButtonOf("OnClickTrash"), nullptr);
  const std::vector<int> start = Board();

  DropOn({1, 2});
  Seconds(0.5f);
  EXPECT_EQ(Board(), start) << "only the marked cell takes the die";
  EXPECT_EQ(screen->guideStep, 0);
  EXPECT_TRUE(screen->canOperate);

  const struct {
    int scoreAfter;
    int stepAfter;
  } steps[] = {{3, 1}, {3 + 24, 2}, {3 + 24 + 96, 3}};
  for (int i = 0; i < 3; ++i) {
    DropOn(GuideMergedUtils::GetGuideStep(i).targetPositionOnBoard.front());
    // During the turn and the pause after it, touches and buttons do nothing.
    Seconds(0.3f);
    EXPECT_FALSE(screen->CanOperate()) << "step " << i;
    Seconds(2.f);
    EXPECT_EQ(screen->game().currentScore, steps[i].scoreAfter) << "step " << i;
    EXPECT_EQ(screen->guideStep, steps[i].stepAfter) << "step " << i;
  }
  ASSERT_NE(BoardDie({2, 2}), nullptr);
  EXPECT_EQ(BoardDie({2, 2})->GetNumber(), 7) << "a 5, a 6 and a 7 grew from the 4";
  Seconds(2.5f);  // the second board grows in
  ASSERT_TRUE(screen->canOperate);
  DropOn({2, 2});
  Seconds(1.f);
  EXPECT_NE(Find("explosionEffect"), nullptr) << "the 8 warns before it explodes";
  Seconds(2.f);
  EXPECT_TRUE(Board().empty());
  Seconds(2.f);
  ASSERT_NE(Find(GameMergedController::GUIDE_DONE_DIALOG), nullptr);
  EXPECT_TRUE(DataMergedUtils::IsGuideComplete());
  EXPECT_EQ(DataMergedUtils::GetExp(), 0);
  EXPECT_EQ(DataMergedUtils::GetBestScore(), 0);

  Seconds(0.6f);
  Press("OnClickPlay");
  Frames(3);
  Seconds(0.5f);
  ASSERT_EQ(Scenes().currentName(), "GameDiceMerge");
  EXPECT_FALSE(Controller()->guideMode);
  EXPECT_TRUE(Board().empty());
  EXPECT_NE(TrayShape(), nullptr) << "a real game deals at once";
  EXPECT_EQ(Controller()->game().currentScore, 0);
}

}  // namespace
}  // namespace dice_screen_test
