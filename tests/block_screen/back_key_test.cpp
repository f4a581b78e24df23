// The back key on each kind of screen, as the player presses Escape: on the hub only a double
// press quits (with the system toast); an open dialog takes back as its close; a game screen goes
// home with the game saved; the coin reward being counted ignores it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/global_manager.h"
#include "app/user_data.h"
#include "block_screen_fixture.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "rewards/dialog_coin_bonus.h"
#include "shell/game_index.h"

namespace block_screen_test {
namespace {

// The exit hint as the English locale says it.
constexpr const char* kExitHint = "Press again to exit game.";

class BackKeyTest : public BlockScreenTest {
 protected:
  void SetUp() override {
    BlockScreenTest::SetUp();
    GlobalManager::quitHandler = [this] { ++quits; };
  }
  static void Back() {
    eng::Engine::Get().input().BackKey();
    Frames(1);
  }
  static std::vector<std::string>& SystemToasts() {
    return dynamic_cast<eng::RecordingDeviceServices&>(eng::Engine::Get().device()).toasts;
  }
  int quits = 0;
};

TEST_F(BackKeyTest, OnTheHubADoublePressQuitsAndASinglePressSaysSo) {
  Launch();
  Back();
  EXPECT_EQ(SystemToasts(), std::vector<std::string>{kExitHint});
  EXPECT_EQ(quits, 0);
  Back();
  EXPECT_EQ(quits, 1) << "a second press within a second";
}

TEST_F(BackKeyTest, OnTheHubAnOpenDialogClosesInsteadOfQuitting) {
  Launch();
  Press("OnClickOptions");
  Seconds(0.5f);
  ASSERT_NE(Find("OptionDialog"), nullptr);
  Back();
  EXPECT_EQ(Find("OptionDialog"), nullptr) << "back does what the close button does";
  EXPECT_TRUE(SystemToasts().empty());
  EXPECT_EQ(Scenes().currentName(), "GameIndex");
}

TEST_F(BackKeyTest, OnAGameScreenBackGoesHomeWithTheGameSaved) {
  SkipTutorial();
  Launch();
  OpenFromHub();
  Seconds(0.5f);
  const std::vector<int> tray = StoredTray();
  Back();
  ASSERT_TRUE(RunUntilScene("GameIndex")) << "as the home button";
  EXPECT_EQ(StoredTray(), tray) << "the game is kept";
  EXPECT_TRUE(SystemToasts().empty()) << "no exit hint off the hub";
  EXPECT_EQ(quits, 0);
}

TEST_F(BackKeyTest, OnAGameScreenAnOpenDialogClosesAndTheGameStays) {
  SkipTutorial();
  Launch();
  OpenFromHub();
  Seconds(0.5f);
  Press("OnClickOptions");
  Seconds(0.5f);
  ASSERT_NE(Find("OptionDialog"), nullptr);
  Back();
  EXPECT_EQ(Find("OptionDialog"), nullptr);
  Seconds(0.3f);
  EXPECT_EQ(Scenes().currentName(), "Game1010");
}

TEST_F(BackKeyTest, TheCoinRewardBeingCountedIgnoresBack) {
  Launch();
  const int before = UserData::GetCoinAmount();
  AppTest::Controller<GameIndex>()->GiveCoinBonus({0, 0}, 180, false);
  Seconds(0.5f);
  Back();
  Back();
  EXPECT_NE(Find(DialogCoinBonus::NODE_NAME), nullptr) << "the reward cannot be dismissed";
  EXPECT_TRUE(SystemToasts().empty()) << "nor does back reach the hub under it";
  EXPECT_EQ(quits, 0);
  Seconds(2.5f);
  EXPECT_EQ(UserData::GetCoinAmount(), before + 180) << "every coin lands";
}

}  // namespace
}  // namespace block_screen_test
