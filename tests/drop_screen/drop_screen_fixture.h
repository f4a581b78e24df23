// The drop numbers screen on the app fixture: a stored game written before the launch, the screen
// opened as the hub opens it, drops in a column, the tap-to-play panel, coins and adverts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/game_utils.h"
#include "app/scene_controller.h"
#include "games/drop/drop2048_controller.h"
#include "games/drop/number_drop.h"
#include "games/drop/rules/drop2048_utils.h"
#include "tests/support/app_test.h"

namespace drop_screen_test {

class DropScreenFixture : public test_support::AppTest {
 protected:
  // A fresh install again, for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // A stored game to resume, its tutorial done: board triples and [falling power, column, next].
  static void SaveGame(const std::vector<int32_t>& board, const std::vector<int32_t>& next) {
    Prefs().SetInt("KEY_GUIDE_DONE_DROP_NUMBERS", 1);
    Prefs().SetString("KEY_BOARD_DROP_NUMBERS", GameUtils::JoinIntList(board));
    Prefs().SetString("KEY_NEXT_INFO_DROP_NUMBERS", GameUtils::JoinIntList(next));
  }

  // The app started, on the hub, then the screen as the hub's entry (resuming) or a restart
  // (a new game) opens it.
  static bool LaunchResumed() { return Launch(true); }
  static bool LaunchNew() { return Launch(false); }
  static bool Launch(bool restore) {
    if (!LoadToHub()) return false;
    Frames(2);
    SceneController::GotoGameDrop2048(restore);
    if (!RunUntil([] { return Screen() != nullptr; })) return false;
    Frames(3);
    return true;
  }
  static Drop2048Controller* Screen() {
    return Scenes().currentName() == "GameDrop2048" ? Controller<Drop2048Controller>() : nullptr;
  }

  // A tap on the board over a column: the block moves there and drops.
  static void DropAt(int col) {
    eng::Node* board = Find("Board");
    ASSERT_NE(board, nullptr);
    Tap(board->LocalToWorldPoint({Drop2048Utils::GetBlockPosX(col), 300.f}));
  }
  // A tap on the tap-to-play panel.
  static void Resume() { Press("OnTapPauseLayer"); }

  // Closes a full-screen advert if one shows (the game stands still under it): watched to the end.
  static void FinishAdvert() {
    if (!Net().Showing().empty() && Net().Showing() != "banner") Net().Finish();
    Frames(2);
  }
  // Runs until the node is found, watching the interstitials that come on the way.
  static bool RunUntilFound(std::string_view name, float limit = 10.f) {
    return RunUntil(
        [name] {
          if (Net().Showing() == "interstitial") Net().Finish();
          return Find(name) != nullptr;
        },
        limit);
  }
  static int Coins() { return Prefs().GetInt("KEY_GOODS_COIN", 0); }
  // The last toast since the previous call, "" for none.
  static std::string LastToast() {
    const std::vector<std::string> all = Toasts();
    return all.empty() ? "" : all.back();
  }
};

}  // namespace drop_screen_test
