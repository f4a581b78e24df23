// Start-up and screen changes in virtual time: the loading screen, navigation, the persistent
// manager's back key, online-gift clock and resume rule, and the device utilities.
#include <gtest/gtest.h>

#include <memory>

#include "app/app_open_advert.h"
#include "app/common_utils.h"
#include "app/daily_task_utils.h"
#include "app/global_manager.h"
#include "app/restore_flags.h"
#include "app/scene_controller.h"
#include "app/settings.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/schedule.h"
#include "engine/tween.h"
#include "services/language_manager.h"
#include "shell/app_scenes.h"

namespace {

// One step of virtual time. RunSeconds turns seconds into frames with the same rate of 60, so the
// two must change together.
constexpr float kFrame = 1.f / 60.f;

// Counts the requests to show an advert and displays nothing. It takes part only in tests that
// register it.
class CountingAppOpenAdvert : public IAppOpenAdvert {
 public:
  void ShowOpenAdIfAvailable() override { ++shown; }
  int shown = 0;
};

class SceneFlowTest : public ::testing::Test {
 protected:
  // The order matters: the reset comes first, then the asset root and the scene table, because
  // loading the scene at the end needs both. The quit handler is in place before the manager
  // wakes, and tests begin with the loading screen already current.
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    AppScenes::Register();
    // Stand-in for a game screen, which later issues provide.
    scenes().Register("Game1010", [](eng::Node& root) { eng::Node::New(&root, "GameController"); });
    GlobalManager::quitHandler = [this] { ++quits; };
    scenes().Load("LoadingScene");
  }
  // The static handler captures this fixture and the registry may hold a pointer to its advert, so
  // both must be dropped before the fixture is destroyed. Unregister also runs after tests that
  // never registered the advert.
  void TearDown() override {
    GlobalManager::quitHandler = nullptr;
    IAppOpenAdvert::Unregister(&advert);
  }

  static eng::SceneManager& scenes() { return eng::Engine::Get().scenes(); }
  // The cast to a reference throws std::bad_cast if the engine holds any other kind of device, so
  // a wrong set-up fails at once.
  static eng::RecordingDeviceServices& device() {
    return dynamic_cast<eng::RecordingDeviceServices&>(eng::Engine::Get().device());
  }
  static void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(dt);
  }
  // Adding 0.5 rounds to the nearest frame. Plain truncation could lose one when the float product
  // falls just under a whole number: 1.45 s must give 87 frames, not 86.
  static void RunSeconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  // Sets an absolute time, then runs a frame of zero length so that the key press is handled
  // without adding time of its own. The gaps between presses are therefore exact to the
  // millisecond.
  static void PressBackAt(int64_t ms) {
    eng::Engine::Get().clock().SetVirtualMilliseconds(ms);
    eng::Engine::Get().input().BackKey();
    eng::Engine::Get().Frame(0.f);
  }
  // One full trip to the background and back. Broadcasting only the second half would be a resume
  // with no pause before it, which counts differently.
  static void Resume() {
    scenes().BroadcastPause(true);
    scenes().BroadcastPause(false);
  }
  // From launch to the hub.
  static void ReachIndex() {
    // The two extra frames let the scene change go through once the 1.5 seconds are over. A failed
    // ASSERT leaves only this helper, so the calling test would still run on.
    RunSeconds(1.5f);
    Frames(2);
    ASSERT_EQ(scenes().currentName(), "GameIndex");
  }

  int quits = 0;
  CountingAppOpenAdvert advert;
};

TEST_F(SceneFlowTest, FirstLaunchShowsTheLoadingScreenForOneAndAHalfSeconds) {
  EXPECT_TRUE(UserData::firstLoginToday);
  EXPECT_TRUE(UserData::dataInited);
  // 87 frames leave the loading screen up. The next 3 bring the total to 90, which is 1.5 s, and
  // two more let the change happen.
  RunSeconds(1.45f);
  EXPECT_EQ(scenes().currentName(), "LoadingScene");
  RunSeconds(0.05f);
  Frames(2);
  EXPECT_EQ(scenes().currentName(), "GameIndex");
}

TEST_F(SceneFlowTest, LaterChangesOpenTheTargetAtOnceWithItsRestoreFlag) {
  ReachIndex();
  // Called between frames, the change to the loading screen is immediate. The target then opens
  // within 3 frames, without the 1.5 second wait of the first launch.
  SceneController::GotoGame1010(true);
  EXPECT_EQ(scenes().currentName(), "LoadingScene");
  EXPECT_EQ(SceneController::TARGET_SCENE, "Game1010");
  EXPECT_TRUE(RestoreFlags::block1010);
  Frames(3);
  EXPECT_EQ(scenes().currentName(), "Game1010");

  // The flag takes the value of the latest request, so a false clears the true left by the earlier
  // visit.
  SceneController::GotoGame1010(false);
  EXPECT_FALSE(RestoreFlags::block1010);
  SceneController::GotoIndexScene();
  Frames(3);
  EXPECT_EQ(scenes().currentName(), "GameIndex");
  EXPECT_EQ(SceneController::TARGET_SCENE, "GameIndex");
}

TEST_F(SceneFlowTest, NavigationDropsRunningTweensAndTimedSequences) {
  ReachIndex();
  auto& engine = eng::Engine::Get();
  int fired = 0;
  engine.tweens().Float(0.f, 1.f, 1.f, [](float) {}).SetId(77).OnComplete([&] { ++fired; });
  // Both callbacks would fall due within the 2 seconds run below: this one at 0.5 s, the tween at
  // 1 s. The checks straight after the navigation show that the call itself drops them, before any
  // frame runs.
  engine.scheduler().After(nullptr, 0.5f, [&] { ++fired; });
  SceneController::GotoGameSlide(true);
  EXPECT_FALSE(engine.tweens().IsTweening(77));
  EXPECT_EQ(engine.scheduler().PendingCount(), 0);
  RunSeconds(2.f);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(RestoreFlags::slide);
}

TEST_F(SceneFlowTest, NavigationFromAButtonHandlerHappensAtTheFrameEnd) {
  ReachIndex();
  struct Navigator : eng::Behaviour {
    void Update(float) override {
      // A change asked for during an update has to wait for the end of the frame, since the node
      // making the request belongs to the scene being replaced. The done flag keeps it to a single
      // request.
      if (!done) SceneController::GotoGameBallSort();
      done = true;
    }
    bool done = false;
  };
  eng::Node::New(scenes().sceneRoot(), "Navigator")->AddBehaviour<Navigator>();
  Frames(1);
  EXPECT_EQ(scenes().currentName(), "LoadingScene");
  EXPECT_EQ(SceneController::TARGET_SCENE, "GameBallSort");
}

TEST_F(SceneFlowTest, GotoSceneRefusesUnknownNames) {
  // A refused name leaves no trace: the target is still empty, which also shows that the start-up
  // load does not set it.
  EXPECT_FALSE(SceneController::GotoScene("Nowhere", true));
  EXPECT_FALSE(SceneController::TARGET_SCENE.has_value());
  EXPECT_TRUE(SceneController::GotoScene("GameDiceMerge", false));
  EXPECT_FALSE(RestoreFlags::diceMerge);
  EXPECT_EQ(SceneController::TARGET_SCENE, "GameDiceMerge");
}

TEST_F(SceneFlowTest, AScreenThisBuildLacksFallsBackToTheHub) {
  ReachIndex();
  // The name is accepted by the controller, but the fixture registers no such scene, so the
  // loading screen opens the hub instead. The restore flag keeps the value from the request.
  SceneController::GotoGameDiceMerge(true);
  Frames(3);
  EXPECT_EQ(scenes().currentName(), "GameIndex");
  EXPECT_TRUE(RestoreFlags::diceMerge);
}

TEST_F(SceneFlowTest, NewUtcDayResetsTheTasksAtTheNextScreenChange) {
  ReachIndex();
  DailyTaskUtils::AddDailyPlayedTime("BALL_SORT");
  // Passing through the loading screen repeats the login check. On the same day it turns
  // firstLoginToday off and leaves the play count alone.
  SceneController::GotoIndexScene();
  EXPECT_FALSE(UserData::firstLoginToday);
  EXPECT_EQ(DailyTaskUtils::GetDailyPlayedTime(), 1);
  // A full 86400 seconds always lands on the next UTC day, whatever time of day the clock started
  // at.
  eng::Engine::Get().clock().AdvanceSeconds(86400);
  SceneController::GotoIndexScene();
  EXPECT_TRUE(UserData::firstLoginToday);
  EXPECT_EQ(DailyTaskUtils::GetDailyPlayedTime(), 0);
}

TEST_F(SceneFlowTest, PersistentObjectsSurviveAndASecondInstanceDestroysItself) {
  GlobalManager* manager = GlobalManager::Instance();
  CommonUtils* utils = CommonUtils::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(utils, nullptr);
  EXPECT_TRUE(GlobalManager::inited);
  ReachIndex();
  SceneController::GotoGame1010(true);
  Frames(3);
  EXPECT_EQ(GlobalManager::Instance(), manager);
  EXPECT_EQ(CommonUtils::Instance(), utils);
  EXPECT_TRUE(manager->node()->IsUnder(scenes().persistentRoot()));
  int managers = 0;
  // The loading scene has been entered twice by now, once in SetUp and once through the
  // navigation, so a copy that failed to remove itself would be counted here.
  for (const auto& child : scenes().persistentRoot()->children())
    if (child->GetBehaviour<GlobalManager>()) ++managers;
  EXPECT_EQ(managers, 1) << "each loading screen brings a copy that must destroy itself";

  // Held here: the copy destroys its node while it wakes.
  eng::NodePtr extra = eng::Node::New(scenes().sceneRoot(), "Extra")->Shared();
  // The duplicate is found while the behaviour is being added: the node is already destroyed when
  // the call returns, and Instance() still gives the first manager.
  extra->AddBehaviour<GlobalManager>();
  EXPECT_TRUE(extra->destroyed());
  EXPECT_EQ(GlobalManager::Instance(), manager);
}

TEST_F(SceneFlowTest, BackKeyTwiceWithinASecondQuits) {
  const int64_t t0 = 63950000000LL * 1000;
  PressBackAt(t0);
  EXPECT_EQ(device().toasts, (std::vector<std::string>{"Press again to exit game."}));
  EXPECT_EQ(GlobalManager::lastBackBtnPressTime, t0);
  // The limit is exclusive, so a gap of exactly 1000 ms only shows the hint again. This press also
  // becomes the new reference: the next one, at t0 + 1999, is 999 ms after it and quits, although
  // it is almost two seconds after the first.
  PressBackAt(t0 + 1000);
  EXPECT_EQ(quits, 0) << "1000 ms apart is not a double press";
  EXPECT_EQ(device().toasts.size(), 2u);
  PressBackAt(t0 + 1999);
  EXPECT_EQ(quits, 1) << "999 ms after the second press";
  EXPECT_EQ(device().toasts.size(), 2u);
}

TEST_F(SceneFlowTest, OnlineGiftTimeCountsWhileFocusedAndIsSavedWhenLeaving) {
  // The default of -1 tells a key that was never written from a stored time of 0.
  auto stored = [] {
    return eng::Engine::Get().prefs().GetFloat("KEY_ONLINE_TIME_FOR_GIFT", -1.f);
  };
  RunSeconds(2.f);
  EXPECT_NEAR(UserData::onlineTimeForGift, 2.f, 1e-3f);
  EXPECT_FLOAT_EQ(stored(), -1.f) << "nothing written while playing";

  scenes().BroadcastPause(true);
  EXPECT_NEAR(stored(), 2.f, 1e-3f);
  // Frames go on running while paused, but the clock must stay at 2 seconds.
  RunSeconds(1.f);
  scenes().BroadcastPause(false);
  EXPECT_NEAR(UserData::onlineTimeForGift, 2.f, 1e-3f) << "background time does not count";

  RunSeconds(1.f);
  // Losing focus saves the time without any pause: 2 + 1 = 3 seconds. The second spent unfocused
  // is not counted, so half a second after the focus returns, quitting stores 3.5.
  scenes().BroadcastFocus(false);
  EXPECT_NEAR(stored(), 3.f, 1e-3f);
  RunSeconds(1.f);
  scenes().BroadcastFocus(true);
  RunSeconds(0.5f);
  scenes().BroadcastQuit();
  EXPECT_NEAR(stored(), 3.5f, 1e-3f);
}

TEST_F(SceneFlowTest, OnlineGiftClockStartsFromTheStoredTime) {
  // SetUp has already started the manager from an empty store. The stored time is read when the
  // loading scene brings the manager up, so it has to be written between this reset and the second
  // load.
  eng::Engine::Get().ResetForTest();
  eng::Engine::Get().prefs().SetFloat("KEY_ONLINE_TIME_FOR_GIFT", 100.f);
  scenes().Load("LoadingScene");
  EXPECT_FLOAT_EQ(GlobalManager::onlineTime4Gift, 100.f);
  RunSeconds(1.f);
  EXPECT_NEAR(UserData::GetOnlineTime4Gift(), 101.f, 1e-3f);
}

TEST_F(SceneFlowTest, OnlyAReturnAfterAPauseShowsTheAppOpenAdvert) {
  IAppOpenAdvert::Register(&advert);
  // A restored window that was never minimised, and a second resume: nothing came back.
  scenes().BroadcastPause(false);
  EXPECT_EQ(advert.shown, 0);
  Resume();
  // The pause was used up by the return just before, so this lone resume must not raise the count
  // to 2.
  scenes().BroadcastPause(false);
  EXPECT_EQ(advert.shown, 1);
  // Pauses nest: the app sent to the background behind a full-screen advert is back in front
  // only when both have ended.
  GlobalManager::SetShowAdOnResume(false);
  scenes().BroadcastPause(true);
  scenes().BroadcastPause(true);
  scenes().BroadcastPause(false);
  EXPECT_FALSE(GlobalManager::showAdOnResume) << "still behind the advert";
  scenes().BroadcastPause(false);
  EXPECT_TRUE(GlobalManager::showAdOnResume);
  EXPECT_EQ(advert.shown, 1) << "the return from the advert shows none";
  // Skipping applied to one return only. The flag is back on, so this ordinary return shows an
  // advert again.
  Resume();
  EXPECT_EQ(advert.shown, 2);
}

// The desktop's share (the clipboard) and store page (a browser window) do not leave the app, so
// they leave the next real return its app-open advert.
TEST_F(SceneFlowTest, ShareAndStorePageThatStayInTheAppKeepTheNextAppOpenAdvert) {
  IAppOpenAdvert::Register(&advert);
  // The device's leavesApp is left at its default here, and neither call may turn showAdOnResume
  // off. Were it turned off with no return to follow, the next real one would lose its advert.
  CommonUtils::ShareGame(12);
  CommonUtils::GoToStore();
  EXPECT_TRUE(GlobalManager::showAdOnResume);
  Resume();
  EXPECT_EQ(advert.shown, 1);
}

TEST_F(SceneFlowTest, NoAppOpenAdvertOnTheReturnFromAShare) {
  device().leavesApp = true;
  Resume();
  EXPECT_EQ(advert.shown, 0) << "nothing registered, nothing shown";
  IAppOpenAdvert::Register(&advert);
  Resume();
  EXPECT_EQ(advert.shown, 1);
  // With leavesApp set, sharing suppresses exactly one return: the count stays at 1 on the way
  // back, the flag turns on again, and the return after that makes it 2.
  CommonUtils::ShareGame(12);
  Resume();
  EXPECT_EQ(advert.shown, 1);
  EXPECT_TRUE(GlobalManager::showAdOnResume);
  Resume();
  EXPECT_EQ(advert.shown, 2);
}

TEST_F(SceneFlowTest, StorePageOpensTheMarketLinkAndCountsAsVoted) {
  IAppOpenAdvert::Register(&advert);
  device().leavesApp = true;
  // Opening the page is itself what marks the player as voted; no result comes back from the
  // store. It also suppresses the advert on the return, as a share does.
  CommonUtils::GoToStore();
  EXPECT_EQ(device().urls, (std::vector<std::string>{"market://details?id=" +
                                                     Settings::Get(Settings::PACKAGE_ID)}));
  EXPECT_TRUE(UserData::IsVoted());
  Resume();
  EXPECT_EQ(advert.shown, 0);
}

TEST_F(SceneFlowTest, ShareSendsTheLevelText) {
  CommonUtils::ShareGame(12);
  ASSERT_EQ(device().shares.size(), 1u);
  EXPECT_EQ(device().shares[0],
            "Amazing puzzle game. I just complete level 12!. Get the best puzzle game and play "
            "with me. \nCheers!\n\n" +
                Settings::Get(Settings::SHARE_LINK));
}

// The exit hint and the share sheet speak the player's language, as every screen does.
TEST_F(SceneFlowTest, TheExitHintAndTheShareTextsFollowTheLanguage) {
  // The language is switched after the loading scene is up, so both texts must be looked up when
  // they are needed and not kept from start-up.
  LanguageManager::Instance()->ChangeLanguage("es");
  PressBackAt(63950000000LL * 1000);
  EXPECT_EQ(device().toasts, (std::vector<std::string>{"Pulsa de nuevo para salir."}));
  CommonUtils::ShareGame(12);
  ASSERT_EQ(device().shares.size(), 1u);
  EXPECT_EQ(
      device().shares[0],
      "¡Un juego de puzles increíble! Acabo de completar el nivel 12. Descarga el mejor juego "
      "de puzles y juega conmigo.\n¡Saludos!\n\n" +
          Settings::Get(Settings::SHARE_LINK));
}

TEST_F(SceneFlowTest, VibrationReachesTheDeviceOnlyWhenSwitchedOn) {
  CommonUtils::VibrateShort();
  CommonUtils::VibrateMedium();
  CommonUtils::VibrateLong();
  EXPECT_EQ(device().vibrations, (std::vector<long>{10, 50, 200}));
  // With the switch off the calls never reach the device, so the record stays at the three
  // durations from above.
  UserData::SetVibrateEnable(false);
  CommonUtils::VibrateShort();
  CommonUtils::VibrateMedium();
  CommonUtils::VibrateLong();
  EXPECT_EQ(device().vibrations.size(), 3u);
}

}  // namespace
