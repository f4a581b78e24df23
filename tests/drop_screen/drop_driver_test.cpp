// A whole drop numbers game played through the headless driver of the real program, from a fresh
// profile: the tutorial and its guide-done dialog, then drops until the board is full, a revive
// paid with coins, drops until it is full again, the countdown running out, the coins of the
// game-over dialog, and the best score on the hub.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "games/drop/rules/drop2048_utils.h"
#include "tests/support/driver_process.h"

namespace fs = std::filesystem;

namespace {

using test_support::Array;
using test_support::DriverProcess;
using test_support::Flag;
using test_support::Number;

class DropDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("drop-driver-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A tap over a column of the board: the block moves there and drops.
  static void DropAt(DriverProcess& d, int col) {
    d.Send("tap Board " + std::to_string(Drop2048Utils::GetBlockPosX(col)) + " 300");
  }

  // Drops every block into column 2 until the revive offer or the game-over dialog opens; the
  // tap-to-play panel is tapped and interstitials are watched on the way. False when neither opens.
  static bool PlayUntil(DriverProcess& d, const std::string& dialog) {
    for (int turn = 0; turn < 200; ++turn) {
      if (d.Ask("exists " + dialog) == "true") return true;
      if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos)
        d.Send("ads finish");
      if (d.Ask("button OnTapPauseLayer").find("\"visible\": true") != std::string::npos)
        d.Send("press OnTapPauseLayer");
      const std::string state = d.Ask("state");
      if (!Flag(state, "gamePaused") && Number(state, "currentBlockStatus") == 2) DropAt(d, 2);
      d.Send("wait 1");
    }
    return false;
  }

  fs::path dir;
};

TEST_F(DropDriverTest, AWholeGameFromAFreshProfile) {
  DriverProcess d(dir / "data", "--seed 11");
  ASSERT_TRUE(d.ok());
  d.Send("wait 2");
  ASSERT_EQ(d.Ask("scene"), "GameIndex");
  d.Send("press OnClickDrop2048");
  d.Send("wait 1");
  std::string state = d.Ask("state");
  ASSERT_EQ(d.Ask("scene"), "GameDrop2048");
  ASSERT_TRUE(Flag(state, "guideMode")) << state;
  EXPECT_EQ(Array(state, "board"), (std::vector<int>{0, 1, 1, 0, 4, 2}));

  // The tutorial: a 2 into column 2, a 4 into column 3, a 16 into column 2.
  for (int col : {2, 3, 2}) {
    DropAt(d, col);
    d.Send("wait 2.5");
  }
  ASSERT_EQ(d.Ask("exists GuideDoneDialog"), "true");
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "bestScore"), 52);
  EXPECT_EQ(Array(state, "board"), (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(d.Ask("pref get KEY_BOARD_DROP_NUMBERS"), "\"\"") << "the tutorial saved no game";
  d.Send("wait 1");
  d.Send("press OnClickPlay");
  d.Send("wait 1.5");
  state = d.Ask("state");
  EXPECT_FALSE(Flag(state, "guideMode"));
  EXPECT_EQ(Array(state, "board"), std::vector<int>{});
  EXPECT_EQ(d.Ask("pref get KEY_GUIDE_DONE_DROP_NUMBERS"), "1");

  // Column 2 fills up; the first revive costs 50 coins and leaves rows 0 to 2.
  ASSERT_TRUE(PlayUntil(d, "ReviveDialog"));
  EXPECT_EQ(d.Ask("pref get KEY_GAMEOVER_DROP_NUMBERS"), "1");
  const int coins = Number(d.Ask("state"), "coins");
  d.Send("wait 0.5");
  d.Send("press OnClickUseCoin");
  d.Send("wait 0.2");
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "coins"), coins - 50);
  EXPECT_EQ(Number(state, "reviveTimeCoin"), 1);
  const std::vector<int> board = Array(state, "board");
  for (size_t i = 0; i < board.size(); i += 3) EXPECT_LT(board[i], 3) << "row of block " << i / 3;
  EXPECT_EQ(d.Ask("pref get KEY_GAMEOVER_DROP_NUMBERS"), "0");

  // Full again: this time the countdown runs out and the game ends.
  ASSERT_TRUE(PlayUntil(d, "ReviveDialog"));
  d.Ask("toasts");
  d.Send("wait 8.5");
  EXPECT_EQ(d.Ask("exists ReviveDialog"), "false");
  EXPECT_NE(d.Ask("toasts").find("Game Over!"), std::string::npos);
  ASSERT_TRUE(PlayUntil(d, "DialogGameOver"));
  const int score = Number(d.Ask("state"), "currentScore");
  for (int i = 0;
       i < 10 && d.Ask("button OnClickDefaultBonus").find("\"visible\": true") == std::string::npos;
       ++i)
    d.Send("wait 0.5");
  const int before = Number(d.Ask("state"), "coins");
  d.Send("press OnClickDefaultBonus");
  d.Send("wait 4");
  EXPECT_EQ(Number(d.Ask("state"), "coins"), before + Drop2048Utils::GetGameOverReward(score))
      << "score " << score;
  EXPECT_EQ(d.Ask("pref get KEY_COMPLETE_TIME_DROP_NUMBERS"), "1");

  d.Send("press OnClickHome");
  d.Send("wait 1.5");
  if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos) d.Send("ads finish");
  d.Send("wait 0.5");
  EXPECT_EQ(d.Ask("scene"), "GameIndex");
  const std::string best = d.Ask("pref get KEY_BEST_DROP_NUMBERS");
  EXPECT_GE(std::stoi(best), std::max(score, 52));
  const std::string shown = d.Ask("text bestOfDrop2048");
  EXPECT_NE(shown.find(best), std::string::npos) << shown << " shows the stored best " << best;
  EXPECT_EQ(d.Finish(), 0);
}

}  // namespace
