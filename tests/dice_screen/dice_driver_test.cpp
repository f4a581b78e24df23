// Dice merge through the headless driver of the real program: a whole game from a fresh profile
// (the hub's entry, the tutorial, play until nothing fits, a revive paid with coins, the second
// dead end given up, the coins of the game-over dialog), and a refresh that survives the app being
// killed and started again.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "games/dice/rules/dice_board.h"
#include "games/dice/rules/guide_merged_utils.h"
#include "games/dice/rules/merge_round.h"
#include "games/dice/rules/tray_merged.h"
#include "tests/support/driver_process.h"

namespace fs = std::filesystem;
using test_support::Array;
using test_support::DriverProcess;
using test_support::Flag;
using test_support::Number;

namespace {

// Where the finger goes (board units) for die 0 of the shape to land on the cell.
DicePoint FingerFor(const ShapeMergedInfo& shape, DiceCell cell) {
  const DicePoint at = UtilsMerged::GetBlockPos(cell);
  const DicePoint inShape = ShapeMergedUtils::GetBlockPosInShape(shape, shape.coordsList[0]);
  return {at.x - inShape.x, at.y - inShape.y - UtilsMerged::SELECT_LIFT};
}

// The cell for die 0 of the tray shape that fills the board fastest: one whose drop merges
// nothing, else any; nothing when the shape fits nowhere as it is.
std::optional<DiceCell> ChooseCell(const DiceBoard& board, const TrayShapeMerged& tray) {
  const ShapeMergedInfo shape = tray.Info();
  std::optional<DiceCell> fallback;
  for (int r = 0; r < UtilsMerged::ROWS; ++r)
    for (int c = 0; c < UtilsMerged::COLS; ++c) {
      std::vector<DiceCell> cells;
      for (const DiceCell& d : shape.coordsList)
        cells.push_back({r + d.row - shape.coordsList[0].row, c + d.col - shape.coordsList[0].col});
      DiceBoard next = board;
      if (!next.PlaceShape(cells, tray.numbers)) continue;
      if (!fallback) fallback = DiceCell{r, c};
      if (MergeRound::Resolve(next, cells).steps.empty()) return DiceCell{r, c};
    }
  return fallback;
}

class DiceDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: CTest runs them side by side.
    dir = fs::temp_directory_path() /
          (std::string("dice-driver-") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Drops the tray shape with die 0 on the cell and waits for the turn to settle.
  static void Drop(DriverProcess& d, const ShapeMergedInfo& shape, DiceCell cell) {
    const DicePoint finger = FingerFor(shape, cell);
    d.Send("down Shape_0 0 0");
    d.Send("move Board " + std::to_string(finger.x) + " " + std::to_string(finger.y));
    d.Send("up");
    for (int i = 0; i < 12; ++i) {
      const std::string state = d.Ask("state");
      if (Flag(state, "canOperate") || Flag(state, "gameOver")) return;
      if (d.Ask("exists ReviveDialog") == "true") return;
      d.Send("wait 0.5");
      CloseRewardDialogs(d);
    }
  }
  // Level-up and dice reward dialogs take their plain reward (its interstitial skipped).
  static void CloseRewardDialogs(DriverProcess& d) {
    for (const char* handler : {"OnClickContinue", "OnClickGetCoin"})
      if (d.Ask("button " + std::string(handler)) != "null") {
        d.Send("press " + std::string(handler));
        d.Send("wait 3.5");
        if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos)
          d.Send("ads skip");
      }
  }
  // Plays until the revive offer opens; false when the game ended instead or ran long.
  static bool PlayUntilReviveOffer(DriverProcess& d) {
    for (int turn = 0; turn < 300; ++turn) {
      CloseRewardDialogs(d);
      if (d.Ask("exists ReviveDialog") == "true") return true;
      const std::string state = d.Ask("state");
      if (Flag(state, "gameOver")) return false;
      if (!Flag(state, "canOperate")) {
        d.Send("wait 0.5");
        continue;
      }
      const std::vector<int> tray = Array(state, "tray");
      const std::vector<int> cells = Array(state, "board");
      const std::optional<TrayShapeMerged> shape = TrayShapeMerged::FromStoredList(tray);
      if (!shape) return false;
      const std::optional<DiceCell> cell = ChooseCell(DiceBoard::FromStoredList(cells), *shape);
      if (!cell) {
        // Only a turned pair fits: turn it.
        d.Send("tap Shape_0 0 0");
        d.Send("wait 0.4");
        continue;
      }
      Drop(d, shape->Info(), *cell);
    }
    return false;
  }

  fs::path dir;
};

TEST_F(DiceDriverTest, AWholeGameFromAFreshProfile) {
  DriverProcess d(dir / "data", "--seed 11");
  ASSERT_TRUE(d.ok());
  d.Send("wait 2");
  ASSERT_EQ(d.Ask("scene"), "GameIndex");
  EXPECT_EQ(d.Ask("text bestOfDice"), "\"0\"");
  d.Send("press OnPlayDiceMerge");
  d.Send("wait 1");
  ASSERT_EQ(d.Ask("scene"), "GameDiceMerge");
  std::string state = d.Ask("state");
  ASSERT_TRUE(Flag(state, "guideMode")) << state;

  // The tutorial's four dice, each on its marked cell.
  const ShapeMergedInfo single = ShapeMergedUtils::GetShapeInfo(1);
  for (int step = 0; step < 4; ++step) {
    const DicePoint finger =
        FingerFor(single, GuideMergedUtils::GetGuideStep(step).targetPositionOnBoard.front());
    d.Send("drag Board 0 -663 " + std::to_string(finger.x) + " " + std::to_string(finger.y));
    d.Send("wait 4");
  }
  d.Send("wait 2");
  ASSERT_EQ(d.Ask("exists GuideDoneDialog"), "true");
  EXPECT_EQ(d.Ask("pref get KEY_GUIDE_DONE_DICEDICE_MERGE"), "1");
  d.Send("press OnClickPlay");
  d.Send("wait 1");
  state = d.Ask("state");
  ASSERT_FALSE(Flag(state, "guideMode")) << state;
  EXPECT_EQ(Number(state, "currentScore"), 0);
  const int startCoins = Number(state, "coins");

  // Play until nothing fits; the first revive is paid with 80 coins.
  ASSERT_TRUE(PlayUntilReviveOffer(d));
  EXPECT_EQ(d.Ask("text ReviveDialog/coinNeedText"), "\"\u00d780\"");
  EXPECT_EQ(d.Ask("pref get KEY_GAMEOVER_DICE_MERGE"), "1");
  const int coins = Number(d.Ask("state"), "coins");
  d.Send("press OnClickReviveCoin");
  d.Send("wait 3");
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "coins"), coins - 80);
  EXPECT_EQ(Number(state, "coinReviveTime"), 1);
  EXPECT_EQ(d.Ask("pref get KEY_COIN_REVIVE_DICE_MERGE"), "1");
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      EXPECT_EQ(DiceBoard::FromStoredList(Array(state, "board")).GetBlock({r, c}), nullptr);

  // The second dead end costs 160; it is given up.
  ASSERT_TRUE(PlayUntilReviveOffer(d));
  EXPECT_EQ(d.Ask("text ReviveDialog/coinNeedText"), "\"\u00d7160\"");
  const int score = Number(d.Ask("state"), "currentScore");
  d.Send("wait 5.5");
  d.Ask("toasts");
  d.Send("press OnClickGiveUp");
  EXPECT_EQ(d.Ask("toasts"), "[\"Game Over!\"]");
  d.Send("wait 1.5");
  if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos) d.Send("ads skip");
  d.Send("wait 0.6");
  ASSERT_EQ(d.Ask("exists DialogGameOver"), "true");
  EXPECT_EQ(d.Ask("pref get KEY_BOARD_DICE_MERGE"), "\"\"");
  d.Send("wait 3");
  const int before = Number(d.Ask("state"), "coins");
  d.Send("press OnClickDefaultBonus");
  d.Send("wait 4");
  EXPECT_EQ(Number(d.Ask("state"), "coins"), before + UtilsMerged::GetCoinBonus(score));
  EXPECT_GE(before, startCoins - 80);
  EXPECT_EQ(d.Ask("pref get KEY_BEST_DICE_MERGE"), std::to_string(score));

  d.Send("press OnClickHome");
  d.Send("wait 1");
  if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos) d.Send("ads skip");
  EXPECT_EQ(d.Ask("text bestOfDice"), "\"" + std::to_string(score) + "\"");
  EXPECT_EQ(d.Finish(), 0);
}

TEST_F(DiceDriverTest, ARefreshSurvivesTheAppBeingKilled) {
  std::vector<int> tray;
  {
    DriverProcess d(dir / "data", "--seed 5");
    ASSERT_TRUE(d.ok());
    d.Send("pref set KEY_GUIDE_DONE_DICEDICE_MERGE int 1");
    d.Send("pref set KEY_BOARD_DICE_MERGE string 0,0,4,0,1,4,2,2,6");
    d.Send("pref set KEY_NEXT_INFO_DICE_MERGE string 0,11,1,2");
    d.Send("goto GameDiceMerge restore");
    d.Send("wait 1");
    d.Send("press OnClickTrash");
    d.Send("wait 0.2");
    tray = Array(d.Ask("state"), "tray");
    EXPECT_EQ(tray, (std::vector<int>{0, 1, 4}));
    d.Send("kill");
    d.Finish();
  }
  DriverProcess d(dir / "data", "--seed 5");
  ASSERT_TRUE(d.ok());
  d.Send("goto GameDiceMerge restore");
  d.Send("wait 1");
  const std::string state = d.Ask("state");
  EXPECT_EQ(Array(state, "tray"), tray);
  EXPECT_EQ(Number(state, "coins"), 200);
  EXPECT_EQ(Array(state, "board"), (std::vector<int>{2, 2, 6, 0, 0, 4, 0, 1, 4}));
  EXPECT_EQ(d.Finish(), 0);
}

}  // namespace
