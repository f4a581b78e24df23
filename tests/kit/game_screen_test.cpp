// The screen skeleton: its shared parts and buttons, a missing part that fails loudly, the common
// state fields, and the real-return hook that a return from the app's own advert does not call.
#include "shell/game_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/global_manager.h"
#include "app/ui/kit.h"
#include "engine/json.h"
#include "rewards/coin_item.h"
#include "shell/game_screen_layout.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Builds a small screen from the shared layout plus a coin widget, loads it as a scene and drives
// it through a subclass that counts real returns and opens up the part lookup. OpenScreen runs one
// frame before handing the screen out, and the tests then press, pause or look parts up on it. The
// missing-part switch and the resume flag are static and outlast a screen, so whatever changes
// them has to put them back.
class TestScreen : public GameScreen {
 public:
  void Awake() override { InitScreen(); }
  eng::Node* Lookup(std::string_view name) { return Part(name); }
  int realReturns = 0;

 protected:
  void OnRealReturn() override { ++realReturns; }
  void WriteScreenState(eng::JsonObject& out) const override { out.Add("own", 1); }
};

class GameScreenTest : public dialogs_test::DialogFixture {
 protected:
  TestScreen* OpenScreen() {
    eng::Engine::Get().scenes().Register("KitScreen", [](eng::Node& root) {
      eng::Node* canvas = GameScreenLayout::Begin(root);
      CoinItem::Create(canvas, "OnClickCoinItem");
      GameScreenLayout::End(canvas);
      // Added after the canvas is complete, so the parts that InitScreen needs exist when the
      // screen awakes.
      eng::Node::New(&root, "GameController")->AddBehaviour<TestScreen>();
    });
    eng::Engine::Get().scenes().Load("KitScreen");
    Frames(1);
    return eng::Engine::Get()
        .scenes()
        .sceneRoot()
        ->FindChild("GameController")
        ->GetBehaviour<TestScreen>();
  }
  void TearDown() override {
    // Left on by one test, the static switch would make a missing part throw in the tests that
    // follow.
    GameScreen::failOnMissingPart = false;
    DialogFixture::TearDown();
  }
};

TEST_F(GameScreenTest, TheSharedPartsAreFoundAndTheCoinWidgetOpensTheWatchAdvertOffer) {
  TestScreen* screen = OpenScreen();
  ASSERT_NE(screen->dialogLayer, nullptr);
  ASSERT_NE(screen->messageDialog, nullptr);
  ASSERT_NE(screen->coinItem, nullptr);
  Press("OnClickCoinItem", screen->coinItem->node());
  EXPECT_TRUE(screen->IsDialogOpen(GameScreen::WATCH_AD_DIALOG));

  // The subclass writes "own" and the base class "dialogs", which is 1 because the offer opened
  // above is still open.
  eng::JsonObject state;
  screen->WriteState(state);
  EXPECT_NE(state.str().find("\"own\": 1"), std::string::npos) << state.str();
  EXPECT_NE(state.str().find("\"dialogs\": 1"), std::string::npos) << state.str();
}

TEST_F(GameScreenTest, AMissingPartThrowsInTestsAndIsAStandInOtherwise) {
  TestScreen* screen = OpenScreen();
  eng::Node* standIn = screen->Lookup("NoSuchPart");
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->parent(), nullptr) << "a detached stand-in, never drawn";
  GameScreen::failOnMissingPart = true;
  EXPECT_THROW(screen->Lookup("NoSuchPart"), std::logic_error);
}

TEST_F(GameScreenTest, OnlyAReturnFromTheBackgroundIsARealReturn) {
  TestScreen* screen = OpenScreen();
  screen->OnApplicationPause(true);
  screen->OnApplicationPause(false);
  EXPECT_EQ(screen->realReturns, 1);

  // Left for one of the app's own views (a share, the store page): not a real return.
  GlobalManager::showAdOnResume = false;
  // The flag is false only while the pause arrives and true again before the return, so a count
  // that stays at 1 shows that the decision is taken when the app leaves.
  screen->OnApplicationPause(true);
  GlobalManager::showAdOnResume = true;
  screen->OnApplicationPause(false);
  EXPECT_EQ(screen->realReturns, 1);
}

}  // namespace
