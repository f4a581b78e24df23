// The sliding puzzle on the shared app fixture: opened to resume or for a new game, with stored
// games to continue and blocks dragged by their cells.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_controller.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "games/slide/data_slide_utils.h"
#include "games/slide/game_slide_controller.h"
#include "tests/support/app_test.h"

namespace slide_screen_test {

class SlideScreenTest : public test_support::AppTest {
 protected:
  static void Launch() { ASSERT_TRUE(LoadToHub()); }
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

  static GameSlideController* Controller() { return AppTest::Controller<GameSlideController>(); }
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
  static bool Played(const std::vector<std::string>& sounds, const std::string& name) {
    for (const std::string& s : sounds)
      if (s.find(name) != std::string::npos) return true;
    return false;
  }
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
