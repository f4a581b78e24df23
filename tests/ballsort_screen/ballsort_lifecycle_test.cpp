// The ball sort screen and the app's lifecycle: a real return from the background opens the
// options on a level in play, the return from the app's own advert does not; the options dialog's
// restart rebuilds the level in place and closes the dialog.
#include <gtest/gtest.h>

#include "ballsort_fixture.h"
#include "rewards/dialog_options.h"

namespace {

using ballsort_test::BallSortFixture;

class BallSortLifecycleTest : public BallSortFixture {
 protected:
  static void Pause(bool paused) { Scenes().BroadcastPause(paused); }
};

TEST_F(BallSortLifecycleTest, ARealReturnOpensTheOptionsAndAnAdvertsReturnDoesNot) {
  GameBallSortController* screen = Launch(3);
  ASSERT_NE(screen, nullptr);
  // The skip's advert covers the app and hands it back when closed.
  RunUntil([] { return Shown("BtnSkip"); }, 40.f);
  Press("OnClickSkip");
  ASSERT_EQ(Net().Showing(), "rewarded");
  ASSERT_TRUE(Net().Skip());
  Frames(2);
  EXPECT_EQ(screen->OpenDialogCount(), 0);

  Pause(true);
  Pause(false);
  Frames(1);
  EXPECT_NE(screen->FindDialog(GameBallSortController::OPTION_DIALOG), nullptr);
  // With a dialog open, a return opens nothing more.
  Pause(true);
  Pause(false);
  EXPECT_EQ(screen->OpenDialogCount(), 1);
}

TEST_F(BallSortLifecycleTest, TheOptionsRestartRebuildsTheLevelAndClosesTheDialog) {
  GameBallSortController* screen = Launch(3);
  ASSERT_NE(screen, nullptr);
  MoveBall(screen->board().bottleCount() - 3, screen->board().bottleCount() - 1);
  ASSERT_EQ(screen->board().moveHistory().size(), 1u);
  Press("OnClickOptions");
  ASSERT_NE(screen->FindDialog(GameBallSortController::OPTION_DIALOG), nullptr);
  Seconds(0.5f);
  Press("OnClickRestart");
  if (Net().Showing() == "interstitial") Net().Finish();
  EXPECT_EQ(screen->OpenDialogCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return screen->canOperate; }, 4.f));
  EXPECT_EQ(screen->level(), 3);
  EXPECT_TRUE(screen->board().moveHistory().empty());
}

}  // namespace
