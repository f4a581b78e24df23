// A fresh install with a screen that has a dialog layer, a callback that records what dialogs
// report, taps on nodes, and the local advert network with the advert service on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/i_game_callback.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/journal.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "services/ad_network.h"
#include "services/ad_sdk.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/local_ad_network.h"
#include "shell/app_scenes.h"

namespace dialogs_test {

// Every operation of the contract, written down as it is called.
class RecordingCallback : public IGameCallback {
 public:
  void OnDialogClosed() override { calls.push_back("OnDialogClosed"); }
  void RefreshCoinAmount() override { calls.push_back("RefreshCoinAmount"); }
  void RefreshDailyProgress() override { calls.push_back("RefreshDailyProgress"); }
  void OnRestart() override { calls.push_back("OnRestart"); }
  void OnGiveUp() override { calls.push_back("OnGiveUp"); }
  void OnRevived(bool useCoin) override { calls.push_back(Flag("OnRevived", useCoin)); }
  void OnRefreshNextBuff(bool useCoin) override {
    calls.push_back(Flag("OnRefreshNextBuff", useCoin));
  }
  void GiveCoinBonus(eng::Vec2 worldPos, int amount, bool showAdsOnComplete) override {
    calls.push_back("GiveCoinBonus(" + std::to_string(int(worldPos.x)) + "," +
                    std::to_string(int(worldPos.y)) + "," + std::to_string(amount) + "," +
                    (showAdsOnComplete ? "true" : "false") + ")");
  }
  eng::Node* GetCoinItem() override { return nullptr; }
  void AddCoinAmount(int amount) override {
    calls.push_back("AddCoinAmount(" + std::to_string(amount) + ")");
  }
  void OnCoinBonusComplete(bool flag) override {
    calls.push_back(Flag("OnCoinBonusComplete", flag));
  }
  void OnCollectOnlineGift() override { calls.push_back("OnCollectOnlineGift"); }

  // The calls since the last Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;

 private:
  static std::string Flag(const char* name, bool flag) {
    return std::string(name) + (flag ? "(true)" : "(false)");
  }
};

class DialogFixture : public ::testing::Test {
 public:
  static size_t ChildrenOfLayer() { return layer()->ChildCount(); }

 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    savedRoot_ = eng::Engine::Get().resources().root();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    previousSdk_ = services::AdSdk::Current();
    previousNetwork_ = services::AdNetworkControl::Current();
    eng::Engine::Get().scenes().Register("Screen", [](eng::Node& root) {
      auto* canvas = eng::Node::New(&root, "Canvas");
      canvas->SetStretch(true);
      auto* layer = eng::Node::New(canvas, "dialogLayer");
      layer->SetStretch(true);
      layer->SetBlocksWhenOccupied(true);
    });
    eng::Engine::Get().scenes().Load("Screen");
    eng::journal::Clear();
  }
  void TearDown() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(savedRoot_);
    services::AdSdk::Install(previousSdk_);
    services::AdNetworkControl::Install(previousNetwork_);
  }

  static eng::Node* layer() {
    return eng::Engine::Get().scenes().sceneRoot()->FindDescendant("dialogLayer");
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(kFrame);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  // Down, a frame, up, a frame, at the centre of the node.
  static void Tap(eng::Node* node) {
    ASSERT_NE(node, nullptr);
    const eng::Vec2 at = node->WorldPosition();
    auto& input = eng::Engine::Get().input();
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(1);
  }
  // The active button bound to handler under root (the last one drawn), or nullptr.
  static eng::Button* ButtonOf(eng::Node* root, const std::string& handler) {
    eng::Button* found = nullptr;
    Walk(root, [&](eng::Node* n) {
      if (auto* b = dynamic_cast<eng::Button*>(n); b && b->handler() == handler) found = b;
    });
    return found;
  }
  static void Press(eng::Node* root, const std::string& handler) {
    eng::Button* button = ButtonOf(root, handler);
    ASSERT_NE(button, nullptr) << handler;
    Tap(button);
  }

  // The advert service on the local network, with its rewarded advert loaded.
  static void StartAdverts(bool fill = true) {
    services::LocalAdNetwork::Instance().Install();
    services::LocalAdNetwork::Instance().SetFill(fill);
    auto* node = eng::Node::New(eng::Engine::Get().scenes().sceneRoot(), "AdsManager");
    node->AddBehaviour<AdsManager>();
    Seconds(1.1f);
  }
  // The audio service, its music started.
  static void StartAudio() {
    eng::CreatePersistent<AudioManager>(*eng::Engine::Get().scenes().sceneRoot(), "AudioManager");
    Frames(2);
    Audio().played.clear();
  }
  // The clip names played since the last call.
  static std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (const auto& path : Audio().played)
      names.push_back(std::filesystem::path(path).filename().string());
    Audio().played.clear();
    return names;
  }
  static services::AdNetworkControl& Net() { return *services::AdNetworkControl::Current(); }

  static eng::RecordingDeviceServices& Device() {
    return dynamic_cast<eng::RecordingDeviceServices&>(eng::Engine::Get().device());
  }
  static eng::NullAudioDevice& Audio() {
    return dynamic_cast<eng::NullAudioDevice&>(eng::Engine::Get().audio());
  }

  template <typename F>
  static void Walk(eng::Node* node, F&& f) {
    if (!node || !node->active()) return;
    f(node);
    for (const auto& child : node->children()) Walk(child.get(), f);
  }

 private:
  std::filesystem::path savedRoot_;
  services::AdSdk* previousSdk_ = nullptr;
  services::AdNetworkControl* previousNetwork_ = nullptr;
};

}  // namespace dialogs_test
