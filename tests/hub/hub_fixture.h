// The whole app in virtual time, from the loading screen to the hub, with the local advert
// network and the audio service, a stand-in game screen, and helpers that tap buttons by handler.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_config.h"
#include "app/scene_controller.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/journal.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "services/ad_network.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "shell/app_scenes.h"
#include "shell/game_index.h"

namespace hub_test {

class HubFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;
  // A game screen of a later issue, standing in under its real name.
  static constexpr const char* kGameScene = "Game1010";

  // The sliding puzzle's tutorial flag as its store will report it.
  static inline bool slideGuideDone = false;

  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    eng::journal::Clear();
    slideGuideDone = false;
    GameIndex::RegisterGuideComplete(GameConfig::GAME_SLIDE_PUZZLE, [] { return slideGuideDone; });
    AdsManager::RegisterWithApp();
    AudioManager::RegisterWithApp();
    AppScenes::Register();
    scenes().Register(kGameScene, [](eng::Node& root) { eng::Node::New(&root, "GameController"); });
  }
  void TearDown() override {
    for (std::string_view id : GameConfig::GAME_LIST) {
      GameIndex::RegisterBestResult(id, nullptr);
      GameIndex::RegisterGuideComplete(id, nullptr);
    }
    eng::Engine::Get().ResetForTest();
  }

  static eng::SceneManager& scenes() { return eng::Engine::Get().scenes(); }
  static eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
  static services::AdNetworkControl& ads() { return *services::AdNetworkControl::Current(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(kFrame);
  }
  static void RunSeconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  // Runs frames until the scene is `name` (at most 10 s); returns false if it never came.
  static bool RunUntilScene(const std::string& name) {
    for (int i = 0; i < 600; ++i) {
      if (scenes().currentName() == name) return true;
      Frames(1);
    }
    return scenes().currentName() == name;
  }
  // A fresh process: the loading screen, then the hub up to its first frame (it has started).
  static GameIndex* Launch() {
    scenes().Load("LoadingScene");
    if (!RunUntilScene("GameIndex")) return nullptr;
    Frames(1);
    return Hub();
  }
  static GameIndex* Hub() {
    eng::Node* controller = scenes().FindTopmost("GameController");
    return controller ? controller->GetBehaviour<GameIndex>() : nullptr;
  }
  static eng::Node* Find(std::string_view name) { return scenes().FindTopmost(name); }
  static std::string TextOf(std::string_view name) {
    auto* text = dynamic_cast<eng::Text*>(Find(name));
    return text ? text->text() : "<no text " + std::string(name) + ">";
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
  // Taps the button's centre: pointer down, a frame, pointer up, a frame.
  static void Press(std::string_view handler) {
    eng::Button* button = ButtonFor(handler);
    ASSERT_NE(button, nullptr) << "no visible button bound to " << handler;
    const eng::Rect r = button->LocalRect();
    const eng::Vec2 at = button->LocalToWorldPoint({r.x + r.w / 2, r.y + r.h / 2});
    auto& input = eng::Engine::Get().input();
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(1);
  }
};

}  // namespace hub_test
