// The block puzzle on the shared app fixture: opened from the hub, with saved games to continue,
// and tray shapes dragged onto board cells.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/app_test.h"

#include <string>
#include <vector>

#include "app/scene_controller.h"
#include "app/ui/surface.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "games/block/data1010_utils.h"
#include "games/block/game1010_controller.h"
#include "games/block/rules/utils1010.h"
#include "games/block/shape1010_sc.h"

namespace block_screen_test {

class BlockScreenTest : public test_support::AppTest {
 protected:
  // Starts the app as a launch does and waits on the hub.
  static void Launch() {
    Scenes().Load("LoadingScene");
    Seconds(1.6f);
    ASSERT_EQ(Scenes().currentName(), "GameIndex");
  }
  // The hub's block puzzle entry, then the screen's first frames.
  static void OpenFromHub() {
    ASSERT_EQ(Scenes().currentName(), "GameIndex");
    Press("OnClick1010");
    Frames(3);
    ASSERT_EQ(Scenes().currentName(), "Game1010");
  }
  // Back to the hub through its navigation, as the options dialog's home button does; the
  // interstitial the hub asks for is closed.
  static void LeaveToHub() {
    SceneController::GotoIndexScene();
    Seconds(0.2f);
    ASSERT_EQ(Scenes().currentName(), "GameIndex");
    SkipInterstitial();
  }
  // Leaves, comes back from the hub, and lets the restored screen start.
  static void LeaveAndReturnToGame() {
    LeaveToHub();
    OpenFromHub();
    Seconds(0.3f);
  }
  // A profile whose tutorial is done, so games start at once.
  static void SkipTutorial() { Data1010Utils::UnlockShape(Utils1010::GUIDE_SHAPE_ID); }
  // A saved game to continue: board and tray as stored lists.
  static void SaveGame(const std::vector<int32_t>& board, const std::vector<int32_t>& tray,
                       int score = 0) {
    Data1010Utils::SaveBoardInfo(board);
    Data1010Utils::SaveShapeInfo(tray);
    Data1010Utils::SaveCurrentScore(score);
    Data1010Utils::SetGameOver(false);
  }

  // ---- the screen ----
  static Game1010Controller* Controller() { return AppTest::Controller<Game1010Controller>(); }
  static eng::Node* Board() { return Find("Board"); }
  static eng::Node* Tray() { return Find("Tray"); }
  static eng::Vec2 BoardPoint(Coords cell) {
    const Point1010 p = Utils1010::GetBlockPos(cell);
    return Board()->LocalToWorldPoint({p.x, p.y});
  }
  static std::vector<int> StoredBoard() {
    std::vector<int> v;
    for (int32_t x : Data1010Utils::GetBoardInfo()) v.push_back(x);
    return v;
  }
  static std::vector<int> StoredTray() {
    std::vector<int> v;
    for (int32_t x : Data1010Utils::GetShapeInfo()) v.push_back(x);
    return v;
  }

  // Where the finger must be for the shape's anchor block to sit on the cell (tray units:
  // the shape's centre rides SELECT_LIFT above the finger).
  static eng::Vec2 FingerFor(const Shape1010Sc* shape, Coords cell) {
    const eng::Vec2 target = Tray()->WorldToLocal(BoardPoint(cell));
    const Point1010 offset = Shape1010Utils::GetDragAnchorOffset(shape->shapeInfo);
    return Tray()->LocalToWorldPoint(
        {target.x - offset.x, target.y - offset.y - Utils1010::SELECT_LIFT});
  }
  // Picks the slot's shape up at its centre, drags it in steps and lets it go with its anchor
  // block over the cell; moved is where the finger ends instead, in board units off the centre.
  static void DragShape(int slot, Coords cell, eng::Vec2 off = {0, 0}) {
    Shape1010Sc* shape = Controller()->GetShapeByIndex(slot);
    ASSERT_NE(shape, nullptr) << "no shape in slot " << slot;
    const eng::Vec2 from = shape->node()->WorldPosition();
    const float scale = Board()->WorldScale().x;
    const eng::Vec2 to = FingerFor(shape, cell) + off * scale;
    Down(from);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) Move(from + (to - from) * (static_cast<float>(i) / kSteps));
    Up(to);
  }
};

// A board whose free cells stand alone, two to a row and two to a column: only single cells fit
// anywhere, and filling one completes no line. Stored form, colours by row.
inline std::vector<int32_t> IsolatedHolesBoard() {
  std::vector<int32_t> list;
  for (int r = 0; r < Utils1010::ROWS; ++r)
    for (int c = 0; c < Utils1010::COLS; ++c)
      if ((2 * r + c) % 5 != 0) {
        list.push_back(r);
        list.push_back(c);
        list.push_back(r % Utils1010::COLOR_TYPE);
      }
  return list;
}
// One of that board's holes.
inline constexpr Coords kIsolatedHole{0, 0};
// A tray of big shapes: the 3 x 3 square, the bars of five.
inline const std::vector<int32_t> kBigTray = {0, 19, 1, 1, 9, 4, 2, 8, 6};

}  // namespace block_screen_test
