// Ball sort on the shared app fixture: a level reached through the stored progress, taps on
// bottles, and moves planned by the solver.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/app_test.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
#include "shell/app_scenes.h"

namespace ballsort_test {

class BallSortFixture : public test_support::AppTest {
 protected:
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
    if (level > 1) Prefs().SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, level - 1);
    Scenes().Load("LoadingScene");
    if (!RunUntil([] { return Scenes().currentName() == "GameIndex"; })) return nullptr;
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
    if (Scenes().currentName() != "GameBallSort") return nullptr;
    return Controller<GameBallSortController>();
  }
  // Any node of that name in the screen, active or not.
  static eng::Node* FindAny(std::string_view name) {
    eng::Node* node = Scenes().sceneRoot() ? Scenes().sceneRoot()->FindDescendant(name) : nullptr;
    EXPECT_NE(node, nullptr) << "no node " << name;
    return node;
  }
  static bool Active(std::string_view name) {
    eng::Node* node = FindAny(name);
    return node && node->active();
  }
  static void TapBottle(int index) {
    eng::Node* bottle = Find("Bottle_" + std::to_string(index));
    ASSERT_NE(bottle, nullptr) << "no Bottle_" << index;
    Tap(bottle->WorldPosition());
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
};

}  // namespace ballsort_test
