// The drop numbers screen in virtual time: the app from its loading screen with the local advert
// network and the audio service, a stored game written before the launch, drops in a column,
// buttons pressed as the driver presses them, and the screen's parts read back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app_scenes.h"
#include "app/game_utils.h"
#include "app/scene_controller.h"
#include "automation/game_list.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/journal.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "games/drop/drop2048_controller.h"
#include "games/drop/number_drop.h"
#include "services/ad_network.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "shell/game_screen.h"

namespace drop_screen_test {

class DropScreenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override { Fresh(); }
  void TearDown() override { eng::Engine::Get().ResetForTest(); }

  // A fresh install: empty store, statics forgotten, no scene.
  static void Fresh() {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    eng::journal::Clear();
    AdsManager::RegisterWithApp();
    AudioManager::RegisterWithApp();
    AppScenes::Register();
    automation::InstallGames();
    GameScreen::failOnMissingPart = true;
  }

  static eng::SceneManager& scenes() { return eng::Engine::Get().scenes(); }
  static eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
  static services::AdNetworkControl& ads() { return *services::AdNetworkControl::Current(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(kFrame);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  static bool RunUntil(const std::function<bool()>& done, float limit = 10.f) {
    for (int i = 0; i < static_cast<int>(limit * 60.f); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // A stored game to resume, its tutorial done: board triples and [falling power, column, next].
  static void SaveGame(const std::vector<int32_t>& board, const std::vector<int32_t>& next) {
    prefs().SetInt("KEY_GUIDE_DONE_DROP_NUMBERS", 1);
    prefs().SetString("KEY_BOARD_DROP_NUMBERS", GameUtils::JoinIntList(board));
    prefs().SetString("KEY_NEXT_INFO_DROP_NUMBERS", GameUtils::JoinIntList(next));
  }

  // The app started, on the hub, then the screen as the hub's entry opens it (resuming).
  static bool LaunchResumed() { return Launch(true); }
  static bool LaunchNew() { return Launch(false); }
  static bool Launch(bool restore) {
    scenes().Load("LoadingScene");
    if (!RunUntil([] { return scenes().currentName() == "GameIndex"; })) return false;
    Frames(2);
    SceneController::GotoGameDrop2048(restore);
    return RunUntil([] { return Screen() != nullptr; }) && (Frames(3), true);
  }
  static Drop2048Controller* Screen() {
    if (scenes().currentName() != "GameDrop2048") return nullptr;
    eng::Node* controller = scenes().FindTopmost("GameController");
    return controller ? controller->GetBehaviour<Drop2048Controller>() : nullptr;
  }

  static eng::Node* Find(std::string_view name) { return scenes().FindTopmost(name); }
  static std::string TextOf(std::string_view name) {
    auto* text = dynamic_cast<eng::Text*>(Find(name));
    return text ? text->text() : "<no text " + std::string(name) + ">";
  }
  static bool Shown(std::string_view name) {
    eng::Node* node = Find(name);
    return node && node->Visible();
  }
  // Closes a full-screen advert if one shows (the game stands still under it): watched to the end.
  static void FinishAdvert() {
    if (!ads().Showing().empty() && ads().Showing() != "banner") ads().Finish();
    Frames(2);
  }
  // Runs until the node is found, closing the interstitials that come on the way.
  static bool RunUntilFound(std::string_view name, float limit = 10.f) {
    return RunUntil(
        [name] {
          if (ads().Showing() == "interstitial") ads().Finish();
          return Find(name) != nullptr;
        },
        limit);
  }
  static int Coins() { return prefs().GetInt("KEY_GOODS_COIN", 0); }
  static std::vector<std::string> toasts() {
    std::vector<std::string> all = eng::journal::TakeToasts();
    return all.empty() ? std::vector<std::string>{""} : all;
  }

  static void TapAt(eng::Vec2 at) {
    auto& input = eng::Engine::Get().input();
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(1);
  }
  // A tap on the board at x of a column, over its top: the block moves there and drops.
  static void DropAt(int col) {
    eng::Node* board = Find("Board");
    ASSERT_NE(board, nullptr);
    TapAt(board->LocalToWorldPoint({(static_cast<float>(col) - 2.f) * 186.f, 300.f}));
  }
  // A tap on the tap-to-play panel.
  static void Resume() { Press("OnTapPauseLayer"); }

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
};

}  // namespace drop_screen_test
