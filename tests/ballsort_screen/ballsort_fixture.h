// The ball sort screen in virtual time: the app from its loading screen with the local advert
// network and the audio service, a level reached through the stored progress, taps on bottles and
// buttons, and moves planned by the solver.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app_scenes.h"
#include "app/scene_controller.h"
#include "app/user_data.h"
#include "automation/game_list.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/journal.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "games/ballsort/bottle_sc.h"
#include "games/ballsort/data_ball_utils.h"
#include "games/ballsort/game_ball_sort_controller.h"
#include "games/ballsort/rules/ball_solver.h"
#include "games/ballsort/rules/sort_level_config.h"
#include "services/ad_network.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"

namespace ballsort_test {

class BallSortFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    eng::journal::Clear();
    AdsManager::RegisterWithApp();
    AudioManager::RegisterWithApp();
    AppScenes::Register();
    automation::InstallGames();
  }
  void TearDown() override { eng::Engine::Get().ResetForTest(); }

  static eng::SceneManager& scenes() { return eng::Engine::Get().scenes(); }
  static eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
  static services::AdNetworkControl& ads() { return *services::AdNetworkControl::Current(); }
  static void Frames(int n) {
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

  // Level files read from `files` ("Data/5" -> text) instead of the assets.
  static void UseLevelFiles(std::map<std::string, std::string> files) {
    SortLevelConfig::SetTextSource([files = std::move(files)](const std::string& name) {
      auto it = files.find(name);
      return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
  }

  // A fresh process whose stored progress makes `level` current, on the ball sort screen with its
  // bottles built and the interstitial timer run down.
  static GameBallSortController* Launch(int level = 1) {
    if (level > 1) prefs().SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, level - 1);
    scenes().Load("LoadingScene");
    if (!RunUntil([] { return scenes().currentName() == "GameIndex"; })) return nullptr;
    Frames(2);
    return Open();
  }
  // The ball sort screen opened from wherever the app is, ready for play.
  static GameBallSortController* Open() {
    SceneController::GotoGameBallSort();
    if (!RunUntil([] { return Screen() && Screen()->canOperate; })) return nullptr;
    return Screen();
  }
  static GameBallSortController* Screen() {
    if (scenes().currentName() != "GameBallSort") return nullptr;
    eng::Node* controller = scenes().FindTopmost("GameController");
    return controller ? controller->GetBehaviour<GameBallSortController>() : nullptr;
  }
  // The first active node of that name, topmost first (as the driver finds nodes).
  static eng::Node* Find(std::string_view name) { return scenes().FindTopmost(name); }
  // Any node of that name in the screen, active or not.
  static eng::Node* FindAny(std::string_view name) {
    eng::Node* node = scenes().sceneRoot() ? scenes().sceneRoot()->FindDescendant(name) : nullptr;
    EXPECT_NE(node, nullptr) << "no node " << name;
    return node;
  }
  static bool Active(std::string_view name) {
    eng::Node* node = FindAny(name);
    return node && node->active();
  }
  static std::string TextOf(std::string_view name) {
    auto* text = dynamic_cast<eng::Text*>(Find(name));
    return text ? text->text() : "<no text " + std::string(name) + ">";
  }
  static bool Shown(std::string_view name) {
    eng::Node* node = Find(name);
    return node && node->Visible();
  }

  static void TapAt(eng::Vec2 at) {
    auto& input = eng::Engine::Get().input();
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(1);
  }
  static void TapBottle(int index) {
    eng::Node* bottle = Find("Bottle_" + std::to_string(index));
    ASSERT_NE(bottle, nullptr) << "no Bottle_" << index;
    TapAt(bottle->WorldPosition());
  }
  // One ball from one bottle to another, waiting until it has landed.
  static void MoveBall(int from, int to) {
    TapBottle(from);
    TapBottle(to);
    ASSERT_TRUE(RunUntil([] { return !Screen()->AnyBallFlying(); }, 2.f));
    Frames(1);
  }
  // Plays the fewest moves that sort the level as it stands.
  static void Solve() {
    GameBallSortController* screen = Screen();
    ASSERT_NE(screen, nullptr);
    BallPosition position{screen->board().capacity(), screen->board().bottles()};
    const SolveResult result = BallSolver::Optimal(position);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    for (const BallMove& move : result.moves) MoveBall(move.from, move.to);
  }

  // The topmost visible button bound to handler, as the driver's `press` finds it.
  static eng::Button* ButtonFor(std::string_view handler) {
    eng::Button* found = nullptr;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
      if (!n->active()) return;
      if (auto* b = dynamic_cast<eng::Button*>(n); b && b->handler() == handler && b->Visible())
        found = b;
      for (const auto& child : n->children()) walk(child.get());
    };
    for (eng::Node* root : scenes().Roots()) walk(root);
    return found;
  }
  static void Press(std::string_view handler) {
    eng::Button* button = ButtonFor(handler);
    ASSERT_NE(button, nullptr) << "no visible button bound to " << handler;
    const eng::Rect r = button->LocalRect();
    TapAt(button->LocalToWorldPoint({r.x + r.w / 2, r.y + r.h / 2}));
  }
  static int Interstitials() { return ads().ShownCount("interstitial"); }
};

}  // namespace ballsort_test
