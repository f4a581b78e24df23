// A fresh install of the whole app in virtual time, opened on the hub, with helpers that open dice
// merge from its hub entry, drop the tray shape on board cells, tap it, press buttons and read the
// screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_scenes.h"
#include "app/scene_controller.h"
#include "app/user_data.h"
#include "automation/game_list.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/journal.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "games/dice/data_merged_utils.h"
#include "games/dice/game_merged_controller.h"
#include "games/dice/merged_block_sc.h"
#include "games/dice/merged_shape_sc.h"
#include "services/ad_network.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/level_event_manager.h"
#include "services/play_service_rank.h"
#include "shell/game_screen.h"

namespace dice_screen_test {

class DiceScreenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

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
    eng::Engine::Get().ResetForTest();
    savedRoot_ = eng::Engine::Get().resources().root();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    AppScenes::Register();
    automation::InstallGames();
    GameScreen::failOnMissingPart = true;
  }
  void TearDown() override {
    GameScreen::failOnMissingPart = false;
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(savedRoot_);
  }

  // ---- time ----
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(kFrame);
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  // ---- the app ----
  static eng::SceneManager& Scenes() { return eng::Engine::Get().scenes(); }
  // Starts the app as a launch does, waits on the hub, and opens dice merge from its entry.
  static void LaunchAndOpen() {
    Scenes().Load("LoadingScene");
    Seconds(1.6f);
    ASSERT_EQ(Scenes().currentName(), "GameIndex");
    Press("OnPlayDiceMerge");
    Frames(3);
    ASSERT_EQ(Scenes().currentName(), "GameDiceMerge");
    Seconds(0.5f);
  }
  static void SkipTutorial() { DataMergedUtils::SetGuideComplete(true); }
  // A saved game to continue: the board as row,col,face triples and the tray entry.
  static void SaveGame(const std::vector<int>& board, const TrayShapeMerged& tray, int score = 0) {
    DataMergedUtils::SaveBoardInfo(board);
    DataMergedUtils::SaveTray({tray});
    DataMergedUtils::SetCurrentScore(score);
    DataMergedUtils::SetGameOver(false);
  }
  static void SkipInterstitial() {
    if (Net().Showing() == "interstitial") {
      Net().Skip();
      Frames(1);
    }
  }

  // ---- the screen ----
  static GameMergedController* Controller() {
    eng::Node* node = Scenes().FindTopmost("GameController");
    return node ? node->GetBehaviour<GameMergedController>() : nullptr;
  }
  static eng::Node* Find(const std::string& name) { return Scenes().FindTopmost(name); }
  static std::string TextOf(const std::string& path) {
    auto* text = dynamic_cast<eng::Text*>(Find(path));
    return text ? text->text() : "<none>";
  }
  static MergedShapeSc* TrayShape() {
    eng::Node* node = Find("Shape_0");
    return node ? node->GetBehaviour<MergedShapeSc>() : nullptr;
  }
  static std::vector<int> Board() { return Controller()->game().board.ToStoredList(); }
  // The die shown on the board at the cell, or nullptr.
  static MergedBlockSc* BoardDie(DiceCell cell) {
    eng::Node* layer = Find("blockLayer");
    eng::Node* die = layer ? layer->FindChild(UtilsMerged::GetGridName(cell)) : nullptr;
    return die ? die->GetBehaviour<MergedBlockSc>() : nullptr;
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
  // Picks the tray shape up and lets it go with its die 0 over the cell, moving in steps.
  static void DropOn(DiceCell cell) {
    MergedShapeSc* shape = TrayShape();
    ASSERT_NE(shape, nullptr) << "no tray shape";
    eng::Node* board = Find("Board");
    eng::Node* layer = shape->node()->parent();
    const ShapeMergedInfo& info = shape->GetShapeInfo();
    const DicePoint inShape = ShapeMergedUtils::GetBlockPosInShape(info, info.coordsList[0]);
    const DicePoint cellPos = UtilsMerged::GetBlockPos(cell);
    const eng::Vec2 centre = layer->WorldToLocal(
        board->LocalToWorldPoint({cellPos.x - inShape.x, cellPos.y - inShape.y}));
    const eng::Vec2 from = shape->node()->WorldPosition();
    const eng::Vec2 to = layer->LocalToWorldPoint({centre.x, centre.y - UtilsMerged::SELECT_LIFT});
    Down(from);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) Move(from + (to - from) * (static_cast<float>(i) / kSteps));
    Up(to);
  }
  // A tap on the tray shape (a pair turns).
  static void TapShape() {
    const eng::Vec2 at = TrayShape()->node()->WorldPosition();
    Down(at);
    Up(at);
  }
  static eng::Button* ButtonOf(const std::string& handler) {
    eng::Button* found = nullptr;
    auto walk = [&](auto&& self, eng::Node* n) -> void {
      if (!n || !n->active()) return;
      if (auto* b = dynamic_cast<eng::Button*>(n); b && b->handler() == handler && b->Visible())
        found = b;
      for (const auto& child : n->children()) self(self, child.get());
    };
    for (eng::Node* root : Scenes().Roots()) walk(walk, root);
    return found;
  }
  static void Press(const std::string& handler) {
    eng::Button* button = ButtonOf(handler);
    ASSERT_NE(button, nullptr) << "no visible button bound to " << handler;
    const eng::Rect r = button->LocalRect();
    const eng::Vec2 at = button->LocalToWorldPoint({r.x + r.w / 2, r.y + r.h / 2});
    Down(at);
    Up(at);
  }

  // ---- what the app did ----
  static services::AdNetworkControl& Net() { return *services::AdNetworkControl::Current(); }
  static std::vector<std::string> Toasts() { return eng::journal::TakeToasts(); }
  static std::vector<std::string> Sounds() {
    auto& audio = dynamic_cast<eng::NullAudioDevice&>(eng::Engine::Get().audio());
    std::vector<std::string> names;
    for (const auto& path : audio.played) names.push_back(path.substr(path.rfind('/') + 1));
    audio.played.clear();
    return names;
  }
  static bool Played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
  }

 private:
  std::filesystem::path savedRoot_;
};

// A full board of alternating 1s and 2s with the free cells (0, 4) and (4, 0) apart: a single die
// fits, a pair nowhere, and no drop of a 3 or more merges.
inline std::vector<int> CheckerBoard() {
  std::vector<int> list;
  for (int r = 0; r < UtilsMerged::ROWS; ++r)
    for (int c = 0; c < UtilsMerged::COLS; ++c)
      if (!((r == 0 && c == 4) || (r == 4 && c == 0)))
        list.insert(list.end(), {r, c, 1 + (r + c) % 2});
  return list;
}

}  // namespace dice_screen_test
