// A whole block puzzle game played through the headless driver of the real program, from a fresh
// profile: the tutorial and its first shape, then moves chosen from the driver's state until
// nothing fits, a knock paid with coins and one paid by an advert, the end of the game, the coins
// of the game-over dialog, and a restart.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "games/block/rules/board1010.h"
#include "games/block/rules/rules1010.h"
#include "games/block/rules/shape1010_utils.h"
#include "games/block/rules/tray1010.h"
#include "tests/support/driver_process.h"

namespace fs = std::filesystem;

namespace {

using test_support::Array;
using test_support::DriverProcess;
using test_support::Flag;
using test_support::Number;

// A move the player makes: the finger's end in board units for a shape picked up in its slot.
struct Drag {
  int slot = 0;
  Point1010 finger;
};

// The move that fills the board fastest without clearing a line (so the game soon runs out of
// room): the highest placement of a shape as it is; failing that, any placement.
std::optional<Drag> ChooseMove(const std::string& state) {
  const std::vector<int> cells = Array(state, "board");
  int damaged = 0;
  const Board1010 board =
      Board1010::FromStoredList(std::vector<int32_t>(cells.begin(), cells.end()), &damaged);
  const std::vector<int> trayList = Array(state, "tray");
  const std::vector<int> enabled = Array(state, "enabled");
  if (damaged || enabled.size() * 3 != trayList.size()) return std::nullopt;
  std::optional<Drag> best, fallback;
  int bestRow = -1;
  for (size_t i = 0; i < enabled.size(); ++i) {
    if (!enabled[i]) continue;
    const int slot = trayList[3 * i];
    const Shape1010Info shape = Shape1010Utils::GetShapeInfo(trayList[3 * i + 1]);
    const Coords anchor = Shape1010Utils::GetDrawingOrder(shape).front();
    const Point1010 offset = Shape1010Utils::GetDragAnchorOffset(shape);
    for (int r = Utils1010::ROWS - 1; r >= 0; --r)
      for (int c = 0; c < Utils1010::COLS; ++c) {
        const Point1010 at = Utils1010::GetBlockPos(r + anchor.row(), c + anchor.col());
        const std::vector<Coords> grids = board.MatchShape(shape, at);
        if (grids.empty()) continue;
        const Drag drag{slot, {at.x - offset.x, at.y - offset.y - Utils1010::SELECT_LIFT}};
        if (!fallback) fallback = drag;
        Board1010 next = board;
        next.PlaceShape(grids, 0);
        if (!next.CheckMatchLine(grids).HasClear() && r > bestRow) {
          bestRow = r;
          best = drag;
        }
      }
  }
  return best ? best : fallback;
}

class BlockDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("block-driver-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  void Play(DriverProcess& d, const Drag& drag) {
    d.Send("down Shape_" + std::to_string(drag.slot) + " 0 0");
    d.Send("move Board " + std::to_string(drag.finger.x) + " " + std::to_string(drag.finger.y));
    d.Send("up");
    d.Send("wait 2");
  }
  // Plays until the end test offers a knock; false when the game ended instead or ran long.
  bool PlayUntilKnockOffer(DriverProcess& d) {
    for (int turn = 0; turn < 200; ++turn) {
      if (d.Ask("exists KnockDialog") == "true") return true;
      const std::string state = d.Ask("state");
      if (Flag(state, "gameOver")) return false;
      if (d.Ask("exists BonusDialog") == "true") {
        d.Send("press OnClickGet");
        d.Send("wait 2.5");
        if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos)
          d.Send("ads skip");
        continue;
      }
      const std::optional<Drag> drag = ChooseMove(state);
      if (!drag) {
        // Only a turned shape fits: turn the first rotatable one.
        const std::vector<int> tray = Array(state, "tray");
        for (size_t i = 0; i + 2 < tray.size(); i += 3)
          if (Shape1010Utils::GetShapeInfo(tray[i + 1]).rotatable) {
            d.Send("tap Shape_" + std::to_string(tray[i]) + " 0 0");
            break;
          }
        d.Send("wait 0.5");
        continue;
      }
      Play(d, *drag);
    }
    return false;
  }

  fs::path dir;
};

TEST_F(BlockDriverTest, AWholeGameFromAFreshProfile) {
  DriverProcess d(dir / "data", "--seed 7");
  ASSERT_TRUE(d.ok());
  d.Send("wait 2");
  ASSERT_EQ(d.Ask("scene"), "GameIndex");
  d.Send("press OnClick1010");
  d.Send("wait 0.5");
  std::string state = d.Ask("state");
  ASSERT_EQ(Number(state, "guideStep"), 0) << state;
  ASSERT_TRUE(Flag(state, "guideMode"));

  // The tutorial: the column of three into column 8, then the corner into rows 2 to 4.
  Play(d, {0, {350.f, -600.f}});
  Play(d, {1, {350.f, -500.f}});
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "currentScore"), 480);
  EXPECT_EQ(Number(state, "guideStep"), 2);
  d.Send("wait 2.5");
  ASSERT_EQ(d.Ask("exists FirstShapeDialog"), "true");
  d.Send("press OnClickCollect");
  d.Send("wait 1.2");
  state = d.Ask("state");
  EXPECT_TRUE(Flag(state, "canOperate"));
  EXPECT_EQ(Array(state, "tray"), (std::vector<int>{0, 1101, 2, 2, 14, 5}));
  EXPECT_EQ(d.Ask("pref get KEY_1010_UNLOCK_SHAPES"), "\"1100\"");

  // Play until nothing fits; pay the first knock with coins.
  ASSERT_TRUE(PlayUntilKnockOffer(d));
  EXPECT_EQ(d.Ask("text KnockDialog/Title"), "\"No Move\"");
  EXPECT_EQ(d.Ask("text KnockDialog/BtnUseStar/Label"), "\"100\"");
  const int coins = Number(d.Ask("state"), "coins");
  d.Send("press OnClickUseStar");
  d.Send("wait 2.5");
  EXPECT_EQ(Number(d.Ask("state"), "coins"), coins - 100);
  EXPECT_EQ(Number(d.Ask("state"), "starRefreshTime"), 1);

  // The second knock is paid by a rewarded advert.
  ASSERT_TRUE(PlayUntilKnockOffer(d));
  EXPECT_EQ(d.Ask("text KnockDialog/BtnUseStar/Label"), "\"140\"");
  d.Send("press OnWatchAd");
  EXPECT_NE(d.Ask("ads").find("\"showing\": \"rewarded\""), std::string::npos);
  d.Send("ads finish");
  d.Send("wait 3");
  EXPECT_EQ(Number(d.Ask("state"), "adRefreshTime"), 1);

  // The third offer is declined: the game ends.
  ASSERT_TRUE(PlayUntilKnockOffer(d));
  const int score = Number(d.Ask("state"), "currentScore");
  d.Ask("toasts");
  d.Send("press OnClickClose");
  EXPECT_EQ(d.Ask("toasts"), "[\"No move...\"]");
  d.Send("wait 2.1");
  if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos) d.Send("ads skip");
  d.Send("wait 0.4");
  ASSERT_EQ(d.Ask("exists DialogGameOver"), "true");
  d.Send("wait 3");
  const int before = Number(d.Ask("state"), "coins");
  d.Send("press OnClickDefaultBonus");
  d.Send("wait 3");
  EXPECT_EQ(Number(d.Ask("state"), "coins"), before + Rules1010::GetCoinBonus(score));
  EXPECT_EQ(d.Ask("pref get KEY_COMPLETE_TIME"), "1");

  d.Send("press OnClickRestart");
  d.Send("wait 0.5");
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "currentScore"), 0);
  EXPECT_EQ(Array(state, "board"), std::vector<int>{});
  EXPECT_EQ(Number(state, "hammerLeft"), 3);
  EXPECT_EQ(d.Finish(), 0);
}

}  // namespace
