// The whole app in virtual time, from the loading screen to the hub, with the local advert
// network and the audio service, a stand-in game screen, and helpers that tap buttons by handler.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/app_test.h"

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

class HubFixture : public test_support::AppTest {
 protected:
  // A game screen of a later issue, standing in under its real name.
  static constexpr const char* kGameScene = "Game1010";

  // The sliding puzzle's tutorial flag as its store will report it.
  static inline bool slideGuideDone = false;

  void SetUp() override {
    AppTest::SetUp();
    slideGuideDone = false;
    GameIndex::RegisterGuideComplete(GameConfig::GAME_SLIDE_PUZZLE, [] { return slideGuideDone; });
    Scenes().Register(kGameScene, [](eng::Node& root) { eng::Node::New(&root, "GameController"); });
  }

  // A fresh process: the loading screen, then the hub up to its first frame (it has started).
  static GameIndex* Launch() {
    if (!LoadToHub()) return nullptr;
    Frames(1);
    return Hub();
  }
  static GameIndex* Hub() { return Controller<GameIndex>(); }
};

}  // namespace hub_test
