// Leaving the app and coming back: a real return opens the options over a running game (and the
// tap-to-play panel follows when they close); the return from the app's own advert opens nothing.
#include <gtest/gtest.h>

#include "drop_screen_fixture.h"
#include "games/drop/data_drop2048_utils.h"

namespace drop_screen_test {
namespace {

class DropLifecycleTest : public DropScreenFixture {
 protected:
  static void Leave() { Scenes().BroadcastPause(true); }
  // Back in the app, past the app-open advert that greets a return.
  static void Return() {
    Scenes().BroadcastPause(false);
    Frames(1);
    FinishAdvert();
  }
};

TEST_F(DropLifecycleTest, ARealReturnOpensTheOptionsAndTheAdvertsReturnDoesNot) {
  SaveGame({0, 0, 3}, {2, 2, 1});
  ASSERT_TRUE(LaunchResumed());
  Drop2048Controller* screen = Screen();
  Resume();

  // The preview bought with an advert: its close hands the app back without the options.
  Press("OnClickShowNext");
  Seconds(0.5f);
  Press("OnClickWatch");
  ASSERT_EQ(Net().Showing(), "rewarded");
  ASSERT_TRUE(Net().Finish());
  Seconds(0.7f);
  EXPECT_EQ(screen->FindDialog(Drop2048Controller::OPTIONS_DIALOG), nullptr);
  EXPECT_TRUE(DataDrop2048Utils::HasShowNextBuff());
  Seconds(1.f);
  ASSERT_TRUE(Shown("tapToPlayText"));
  Resume();
  ASSERT_FALSE(screen->gamePaused);

  Leave();
  Return();
  EXPECT_NE(screen->FindDialog(Drop2048Controller::OPTIONS_DIALOG), nullptr);
  EXPECT_TRUE(screen->gamePaused);
  Seconds(0.5f);
  Press("OnClickClose");
  Frames(2);
  EXPECT_EQ(screen->OpenDialogCount(), 0);
  EXPECT_TRUE(Shown("tapToPlayText")) << "the closed options leave the game waiting for a tap";

  // Paused already: a return opens nothing more.
  Leave();
  Return();
  EXPECT_EQ(screen->OpenDialogCount(), 0);
}

}  // namespace
}  // namespace drop_screen_test
