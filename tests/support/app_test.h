// The test fixtures: EngineTest, a fresh engine in virtual time with the steps every scene test
// takes (frames and seconds, taps and presses by handler, look-ups as the driver makes them, what
// was played and toasted); AppTest, the whole app on it, wired as the host wires it (the services
// the loading screen creates, the shell's scenes, the list of games), with launches and adverts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_controller.h"
#include "automation/game_list.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/journal.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "services/ad_network.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/level_event_manager.h"
#include "services/play_service_rank.h"
#include "shell/app_scenes.h"
#include "shell/game_screen.h"

namespace test_support {

// A fresh install of the engine in virtual time (empty store, virtual clock, assets from the
// source tree) with the steps every scene test takes.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    savedRoot_ = eng::Engine::Get().resources().root();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    eng::journal::Clear();
  }
  void TearDown() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(savedRoot_);
  }
  // ---- time ----
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(kFrame);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  // Runs frames until done() (at most `limit` seconds); false when it never held.
  static bool RunUntil(const std::function<bool()>& done, float limit = 10.f) {
    for (int i = 0; i < static_cast<int>(limit * 60.f); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  static bool RunUntilScene(const std::string& name) {
    return RunUntil([&name] { return Scenes().currentName() == name; });
  }

  // ---- the scene ----
  static eng::SceneManager& Scenes() { return eng::Engine::Get().scenes(); }
  static eng::PreferenceStore& Prefs() { return eng::Engine::Get().prefs(); }
  // The first active node of that name or path, topmost first (as the driver finds nodes).
  static eng::Node* Find(std::string_view name) { return Scenes().FindTopmost(name); }
  static std::string TextOf(std::string_view name) {
    auto* text = dynamic_cast<eng::Text*>(Find(name));
    return text ? text->text() : "<no text " + std::string(name) + ">";
  }
  static bool Shown(std::string_view name) {
    eng::Node* node = Find(name);
    return node && node->Visible();
  }

  // ---- input ----
  static void Down(eng::Vec2 at) {
    eng::Engine::Get().input().PointerDown(at);
    Frames(1);
  }
  static void Move(eng::Vec2 at) {
    eng::Engine::Get().input().PointerMove(at);
    Frames(1);
  }
  static void Up(eng::Vec2 at) {
    eng::Engine::Get().input().PointerUp(at);
    Frames(1);
  }
  // Pointer down, a frame, pointer up, a frame.
  static void Tap(eng::Vec2 at) {
    Down(at);
    Up(at);
  }
  // The same at the node's position.
  static void Tap(eng::Node* node) {
    ASSERT_NE(node, nullptr);
    Tap(node->WorldPosition());
  }
  // The topmost visible button bound to handler (within a node's subtree when given), as the
  // driver's `press` finds it; nullptr when none is shown. With anyActive, an active button that is
  // not visible (a dialog still fading in) counts too.
  enum class Seen { Visible, AnyActive };
  static eng::Button* ButtonOf(std::string_view handler, eng::Node* within = nullptr,
                               Seen seen = Seen::Visible) {
    eng::Button* found = nullptr;
    auto walk = [&](auto&& self, eng::Node* n) -> void {
      if (!n || !n->active()) return;
      if (auto* b = dynamic_cast<eng::Button*>(n);
          b && b->handler() == handler && (seen == Seen::AnyActive || b->Visible()))
        found = b;
      for (const auto& child : n->children()) self(self, child.get());
    };
    if (within) {
      walk(walk, within);
    } else {
      for (eng::Node* root : Scenes().Roots()) walk(walk, root);
    }
    return found;
  }
  // Taps the centre of that button; a failure when none is shown.
  static void Press(std::string_view handler, eng::Node* within = nullptr) {
    eng::Button* button = ButtonOf(handler, within);
    ASSERT_NE(button, nullptr) << "no visible button bound to " << handler;
    const eng::Rect r = button->LocalRect();
    Tap(button->LocalToWorldPoint({r.x + r.w / 2, r.y + r.h / 2}));
  }

  // ---- adverts ----
  static services::AdNetworkControl& Net() { return *services::AdNetworkControl::Current(); }
  static int Interstitials() { return Net().ShownCount("interstitial"); }
  static void SkipInterstitial() {
    if (Net().Showing() == "interstitial") {
      Net().Skip();
      Frames(1);
    }
  }
  // ---- what the app did ----
  static std::vector<std::string> Toasts() { return eng::journal::TakeToasts(); }
  // The clip names played since the last call.
  static std::vector<std::string> Sounds() {
    auto& audio = dynamic_cast<eng::NullAudioDevice&>(eng::Engine::Get().audio());
    std::vector<std::string> names;
    for (const auto& path : audio.played) names.push_back(path.substr(path.rfind('/') + 1));
    audio.played.clear();
    return names;
  }

 private:
  std::filesystem::path savedRoot_;
};

class AppTest : public EngineTest {
 protected:
  void SetUp() override {
    // Program wiring, as the host does it once per process.
    static const bool wired = [] {
      AdsManager::RegisterWithApp();
      AudioManager::RegisterWithApp();
      PlayServiceRank::RegisterWithApp();
      EventLogManager::RegisterWithApp();
      LevelEventManager::RegisterWithApp();
      return true;
    }();
    (void)wired;
    EngineTest::SetUp();
    AppScenes::Register();
    automation::InstallGames();
    GameScreen::failOnMissingPart = true;
  }
  void TearDown() override {
    GameScreen::failOnMissingPart = false;
    EngineTest::TearDown();
  }

  // ---- the app ----
  // The loading screen, as a launch starts; true once the hub is open.
  static bool LoadToHub() {
    Scenes().Load("LoadingScene");
    return RunUntilScene("GameIndex");
  }
  // Opens a screen as the hub does (its saved game resumed), finishing any full-screen advert on
  // the way; true once its controller is there.
  static bool OpenScreen(const std::string& scene) {
    if (!SceneController::GotoScene(scene, true)) return false;
    return RunUntil([&scene] {
      const std::string showing = Net().Showing();
      if (!showing.empty() && showing != "banner") Net().Finish();
      return Scenes().currentName() == scene && Find("GameController") != nullptr;
    });
  }
  // A tap in the middle, and a drag from the middle tray slot onto the board.
  static void TapAndDragFromTray() {
    Tap(eng::Vec2{0, 0});
    Down({0, -600});
    for (int i = 1; i <= 10; ++i) Move({0, -600 + 60.f * i});
    Up({0, 0});
  }
  // The controller on "GameController" of the open screen, when it is a T.
  template <typename T>
  static T* Controller() {
    eng::Node* node = Scenes().FindTopmost("GameController");
    return node ? node->GetBehaviour<T>() : nullptr;
  }
};

}  // namespace test_support
