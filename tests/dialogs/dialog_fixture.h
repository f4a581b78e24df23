// A fresh install with a screen that has a dialog layer, a callback that records what dialogs
// report, taps on nodes, and the local advert network with the advert service on it.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/app_test.h"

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
  // Calls without arguments are recorded as the bare name, the others with their arguments in
  // brackets, so a test compares one list of strings for what was called, with what and in which
  // order.
  void OnDialogClosed() override { calls.push_back("OnDialogClosed"); }
  void RefreshCoinAmount() override { calls.push_back("RefreshCoinAmount"); }
  void RefreshDailyProgress() override { calls.push_back("RefreshDailyProgress"); }
  void OnRestart() override { calls.push_back("OnRestart"); }
  void OnGiveUp() override { calls.push_back("OnGiveUp"); }
  void OnRevived(bool useCoin) override { calls.push_back(Flag("OnRevived", useCoin)); }
  void OnRefreshNextBuff(bool useCoin) override {
    calls.push_back(Flag("OnRefreshNextBuff", useCoin));
  }
  // The position is cut to whole numbers by int(), so 0.9 is recorded as 0. A bonus of 100 at the
  // origin without an advert reads "GiveCoinBonus(0,0,100,false)".
  void GiveCoinBonus(eng::Vec2 worldPos, int amount, bool showAdsOnComplete) override {
    calls.push_back("GiveCoinBonus(" + std::to_string(int(worldPos.x)) + "," +
                    std::to_string(int(worldPos.y)) + "," + std::to_string(amount) + "," +
                    (showAdsOnComplete ? "true" : "false") + ")");
  }
  // Leaves no entry in calls, so asking for the coin item never shows up in a test's expected
  // list.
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
  // Take() swaps in an empty list, so a second Take straight after the first returns nothing.
  std::vector<std::string> calls;

 private:
  static std::string Flag(const char* name, bool flag) {
    return std::string(name) + (flag ? "(true)" : "(false)");
  }
};

class DialogFixture : public test_support::EngineTest {
 public:
  // Public, unlike layer(), so that a callback which is not itself a fixture can count the open
  // dialogs.
  static size_t ChildrenOfLayer() { return layer()->ChildCount(); }

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Kept before a test can call StartAdverts, which puts the local network in their place;
    // TearDown hands these two back.
    previousSdk_ = services::AdSdk::Current();
    previousNetwork_ = services::AdNetworkControl::Current();
    eng::Engine::Get().scenes().Register("Screen", [](eng::Node& root) {
      auto* canvas = eng::Node::New(&root, "Canvas");
      canvas->SetStretch(true);
      // layer() finds this node by its name, so the two strings must stay the same.
      auto* layer = eng::Node::New(canvas, "dialogLayer");
      layer->SetStretch(true);
      layer->SetBlocksWhenOccupied(true);
    });
    eng::Engine::Get().scenes().Load("Screen");
  }
  // The base teardown runs first, so the earlier advert globals return only after it has finished.
  // This happens for every test, whether or not it started adverts.
  void TearDown() override {
    EngineTest::TearDown();
    services::AdSdk::Install(previousSdk_);
    services::AdNetworkControl::Install(previousNetwork_);
  }

  // Searched again on each call, and only valid while a scene with this node is loaded.
  static eng::Node* layer() {
    return eng::Engine::Get().scenes().sceneRoot()->FindDescendant("dialogLayer");
  }
  // The advert service on the local network, with its rewarded advert loaded.
  static void StartAdverts(bool fill = true) {
    // The network and its fill setting come before the AdsManager node, so the service finds them
    // in place from its first frame.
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
    // Sounds from the start-up are dropped here, but musicStarts is not, so tests must count
    // starts relative to an earlier value.
    Audio().played.clear();
  }
  // The clip names played since the last call.
  static std::vector<std::string> Played() {
    std::vector<std::string> names;
    // Only the last part of each path is kept, so a test expects "btn_click" whatever folder the
    // clip lies in.
    for (const auto& path : Audio().played)
      names.push_back(std::filesystem::path(path).filename().string());
    Audio().played.clear();
    return names;
  }

  // A cast to a reference throws std::bad_cast if the engine runs on another device type, so a
  // wrong set-up fails at once.
  static eng::RecordingDeviceServices& Device() {
    return dynamic_cast<eng::RecordingDeviceServices&>(eng::Engine::Get().device());
  }
  static eng::NullAudioDevice& Audio() {
    return dynamic_cast<eng::NullAudioDevice&>(eng::Engine::Get().audio());
  }

  // Visits a parent before its children and skips an inactive node with all that is below it. The
  // same f is passed down throughout, so it can gather state; it must not add or remove children
  // of a node being walked.
  template <typename F>
  static void Walk(eng::Node* node, F&& f) {
    if (!node || !node->active()) return;
    f(node);
    for (const auto& child : node->children()) Walk(child.get(), f);
  }

 private:
  services::AdSdk* previousSdk_ = nullptr;
  services::AdNetworkControl* previousNetwork_ = nullptr;
};

}  // namespace dialogs_test
