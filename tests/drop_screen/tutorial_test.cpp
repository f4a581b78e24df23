// The scripted first game in virtual time: the fixed board, touches on other columns refused, the
// three drops making 4, 16 and 32, the best score of 52, nothing saved, the guide-done dialog, and
// a tutorial left half way that starts again.
#include <gtest/gtest.h>

#include "games/drop/data_drop2048_utils.h"
#include "tests/drop_screen/drop_screen_fixture.h"

namespace drop_screen_test {
namespace {

class DropTutorialTest : public DropScreenFixture {
 protected:
  // Waits until the next scripted block hangs over its column.
  static bool NextBlockReady() {
    return RunUntil([] {
      Drop2048Controller* s = Screen();
      return s && s->currentBlock && s->currentBlock->blockStatus == BlockStatus::DROPPING;
    });
  }
};

TEST_F(DropTutorialTest, ThreeGuidedDropsMake52AndSaveNothing) {
  ASSERT_TRUE(LaunchResumed());
  Drop2048Controller* screen = Screen();
  ASSERT_TRUE(screen->guideMode);
  EXPECT_EQ(screen->board().ToStoredList(), (std::vector<int32_t>{0, 1, 1, 0, 4, 2}));
  EXPECT_EQ(Find("goodsLayer")->scale().x, 0.f) << "the buttons are hidden";
  ASSERT_TRUE(NextBlockReady());
  EXPECT_EQ(screen->guideCol, 2);
  const float hangY = screen->currentBlock->node()->position().y;

  // Another column neither moves nor drops the block, and it does not sink by itself.
  DropAt(0);
  Seconds(1.f);
  EXPECT_EQ(screen->currentBlockDropCol, 2);
  EXPECT_EQ(screen->currentBlock->blockStatus, BlockStatus::DROPPING);
  EXPECT_EQ(screen->currentBlock->node()->position().y, hangY);

  const int cols[] = {2, 3, 2};
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(NextBlockReady()) << step;
    EXPECT_EQ(screen->guideCol, cols[step]);
    EXPECT_EQ(screen->guideStep, step + 1);
    DropAt(cols[step]);
  }
  ASSERT_TRUE(RunUntil([] { return Find("GuideDoneDialog") != nullptr; }, 6.f));
  EXPECT_FALSE(screen->guideMode);
  EXPECT_TRUE(screen->gamePaused);
  EXPECT_EQ(screen->currentScore, 52);
  EXPECT_EQ(DataDrop2048Utils::GetBestScore(), 52);
  EXPECT_TRUE(DataDrop2048Utils::IsGuideComplete());
  EXPECT_EQ(Prefs().GetString("KEY_BOARD_DROP_NUMBERS", ""), "") << "the tutorial saves no game";

  Seconds(0.6f);
  Press("OnClickPlay");
  ASSERT_TRUE(RunUntil([] { return Screen() && Screen() != nullptr && !Screen()->guideMode; }));
  Frames(3);
  EXPECT_TRUE(Screen()->board().Empty()) << "a real game starts on an empty board";
}

TEST_F(DropTutorialTest, LeavingHalfWayStartsItAgain) {
  ASSERT_TRUE(LaunchResumed());
  ASSERT_TRUE(NextBlockReady());
  DropAt(2);
  ASSERT_TRUE(RunUntil([] { return Screen()->guideStep == 2; }, 4.f));
  SceneController::GotoIndexScene();
  ASSERT_TRUE(RunUntil([] { return Scenes().currentName() == "GameIndex"; }));
  SceneController::GotoGameDrop2048(true);
  ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }));
  Frames(3);
  EXPECT_TRUE(Screen()->guideMode);
  EXPECT_EQ(Screen()->board().ToStoredList(), (std::vector<int32_t>{0, 1, 1, 0, 4, 2}));
}

}  // namespace
}  // namespace drop_screen_test
