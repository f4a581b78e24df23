// Dice merge on the shared app fixture: opened from its hub entry, with saved games to continue,
// the tray shape dropped on board cells or tapped, and the screen's parts read.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/app_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/user_data.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "games/dice/data_merged_utils.h"
#include "games/dice/game_merged_controller.h"
#include "games/dice/merged_block_sc.h"
#include "games/dice/merged_shape_sc.h"

namespace dice_screen_test {

class DiceScreenTest : public test_support::AppTest {
 protected:
  // Starts the app as a launch does, waits on the hub, and opens dice merge from its entry.
  static void LaunchAndOpen() {
    ASSERT_TRUE(LoadToHub());
    Seconds(0.1f);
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

  // ---- the screen ----
  static GameMergedController* Controller() { return AppTest::Controller<GameMergedController>(); }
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
  static void TapShape() { Tap(TrayShape()->node()->WorldPosition()); }
  static bool Played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
  }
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
