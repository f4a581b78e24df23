// A fresh install of the whole app in virtual time, opened on the hub, with helpers that open the
// sliding puzzle, store a game to resume, drag blocks by their cells, press buttons and read the
// screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/scene_controller.h"
#include "automation/game_list.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/journal.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "games/slide/data_slide_utils.h"
#include "games/slide/game_slide_controller.h"
#include "services/ad_network.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/level_event_manager.h"
#include "services/play_service_rank.h"
#include "shell/app_scenes.h"
#include "shell/game_screen.h"

namespace slide_screen_test {

class SlideScreenTest : public ::testing::Test {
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
  static void Launch() {
    Scenes().Load("LoadingScene");
    Seconds(1.6f);
    ASSERT_EQ(Scenes().currentName(), "GameIndex");
  }
  // Opens the screen as the hub does (resuming) or as a restart does (a new game), and lets it
  // start.
  static void Open(bool restore) {
    SceneController::GotoGameSlide(restore);
    Frames(3);
    ASSERT_EQ(Scenes().currentName(), "GameSlide");
  }
  // A profile whose tutorial is done.
  static void SkipTutorial() { DataSlideUtils::SetGuideComplete(true); }
  // A stored game to resume: blocks as (row, col, width, colour) quadruples.
  static void SaveGame(const std::vector<int32_t>& board, int score = 0,
                       const std::vector<int32_t>& next = {0, 2, 0, 3, 2, 0, 6, 2, 0}) {
    DataSlideUtils::SaveBoardInfo(board);
    DataSlideUtils::SaveNextInfo(next);
    DataSlideUtils::SetCurrentScore(score);
    DataSlideUtils::SetGameOver(false);
  }

  // ---- the screen ----
  static GameSlideController* Controller() {
    eng::Node* node = Scenes().FindTopmost("GameController");
    return node ? node->GetBehaviour<GameSlideController>() : nullptr;
  }
  static eng::Node* Find(const std::string& name) { return Scenes().FindTopmost(name); }
  static std::string TextOf(const std::string& name) {
    auto* text = dynamic_cast<eng::Text*>(Find(name));
    return text ? text->text() : "<none>";
  }
  static eng::Node* Board() { return Find("Board"); }
  // The centre of a cell, in canvas space.
  static eng::Vec2 CellPoint(int row, int col) {
    return Board()->LocalToWorldPoint(
        {UtilsSlide::ColumnLeftX(col) + UtilsSlide::BLOCK_WIDTH / 2.f, UtilsSlide::GetPosY(row)});
  }
  static std::vector<int> BoardList() {
    const std::vector<int32_t> list = Controller()->board().ToStoredList();
    return {list.begin(), list.end()};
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
  static void Tap(eng::Vec2 at) {
    Down(at);
    Up(at);
  }
  // Picks the block at a cell up and lets it go `cells` columns further (fractions allowed),
  // moving in steps.
  static void Drag(int row, int col, float cells) {
    const eng::Vec2 from = CellPoint(row, col);
    const float dx = cells * UtilsSlide::BLOCK_WIDTH * Board()->WorldScale().x;
    Down(from);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) Move({from.x + dx * static_cast<float>(i) / kSteps, from.y});
    Up({from.x + dx, from.y});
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
    Tap(button->LocalToWorldPoint({r.x + r.w / 2, r.y + r.h / 2}));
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
    for (const std::string& s : sounds)
      if (s.find(name) != std::string::npos) return true;
    return false;
  }

 private:
  std::filesystem::path savedRoot_;
};

// A board whose column 0 is a stack of single cells up to row `top`, with a lone block of width
// 2 at row 0, columns 2 and 3 (it can slide without crushing anything).
inline std::vector<int32_t> StackBoard(int top) {
  std::vector<int32_t> list;
  for (int r = 0; r <= top; ++r) list.insert(list.end(), {r, 0, 1, 1 + r % 8});
  list.insert(list.end(), {0, 2, 2, 3});
  return list;
}

}  // namespace slide_screen_test
