// A whole sliding puzzle game played through the headless driver of the real program, from a
// fresh profile: the tutorial to its closing dialog, then slides chosen from the driver's state
// until the board is full, the revive paid with coins, the end of the game, the coins of the
// game-over dialog, and a restart.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "games/slide/rules/slide_board.h"
#include "tests/support/driver_process.h"

namespace fs = std::filesystem;

namespace {

using test_support::Array;
using test_support::DriverProcess;
using test_support::Flag;
using test_support::Number;

// A slide: the block's first cell and how many columns it moves.
struct Slide {
  int row = 0;
  int col = 0;
  int by = 0;
};

// The slide that crushes nothing after its falls, so the board soon fills; any slide when every
// one crushes.
std::optional<Slide> ChooseSlide(const std::string& state) {
  const std::vector<int> list = Array(state, "board");
  const SlideBoard board = SlideBoard::FromStoredList({list.begin(), list.end()});
  std::optional<Slide> fallback;
  for (const SlideBlock& b : board.blocks()) {
    const int left = board.GetLeftEmptyGrid(b);
    const int right = board.GetRightEmptyGrid(b);
    for (int by : {right, -left}) {
      if (by == 0) continue;
      const Slide slide{b.row, b.col, by};
      if (!fallback) fallback = slide;
      SlideBoard next = board;
      next.SetCol(b.id, b.col + by);
      next.DropBlocks();
      if (next.CrushFullRows().rows.empty()) return slide;
    }
  }
  return fallback;
}

// The centre of a block's first cell in board units.
std::string Cell(int row, int col) {
  return std::to_string(UtilsSlide::ColumnLeftX(col) + UtilsSlide::BLOCK_WIDTH / 2.f) + " " +
         std::to_string(UtilsSlide::GetPosY(row));
}

class SlideDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("slide-driver-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static void Play(DriverProcess& d, const Slide& s, float wait) {
    d.Send("drag Board " + Cell(s.row, s.col) + " " + Cell(s.row, s.col + s.by) + " 0.2");
    d.Send("wait " + std::to_string(wait));
  }
  // Waits (in steps) until the screen takes input; false when it does not within the limit.
  static bool WaitForInput(DriverProcess& d, float limit) {
    for (float t = 0.f; t < limit; t += 0.5f) {
      if (Flag(d.Ask("state"), "canOperate")) return true;
      d.Send("wait 0.5");
    }
    return false;
  }
  // Slides until the board is full and a dialog ends the turn: the revive offer or, without a
  // revive left, the game-over dialog. Returns that dialog's name, or "" when the game ran long.
  static std::string PlayUntilFull(DriverProcess& d) {
    for (int turn = 0; turn < 300; ++turn) {
      for (const char* dialog : {"ReviveDialog", "DialogGameOver"})
        if (d.Ask(std::string("exists ") + dialog) == "true") return dialog;
      if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos)
        d.Send("ads skip");
      const std::string state = d.Ask("state");
      if (!Flag(state, "canOperate")) {
        d.Send("wait 0.5");
        continue;
      }
      const std::optional<Slide> slide = ChooseSlide(state);
      if (!slide) return "";
      Play(d, *slide, 0.5f);
    }
    return "";
  }

  fs::path dir;
};

TEST_F(SlideDriverTest, AWholeGameFromAFreshProfile) {
  DriverProcess d(dir / "data", "--seed 11");
  ASSERT_TRUE(d.ok());
  d.Send("wait 2");
  ASSERT_EQ(d.Ask("scene"), "GameIndex");
  d.Send("press OnPlaySlidePuzzle");
  d.Send("wait 0.5");
  std::string state = d.Ask("state");
  ASSERT_EQ(d.Ask("scene"), "GameSlide");
  ASSERT_TRUE(Flag(state, "guideMode")) << state;

  // The tutorial's three slides, each to its shown column.
  const Slide tutorial[] = {{1, 5, -1}, {1, 0, 3}, {4, 4, 2}};
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(WaitForInput(d, 8.f)) << "step " << step;
    ASSERT_EQ(Number(d.Ask("state"), "guideStep"), step);
    Play(d, tutorial[step], 0.5f);
  }
  d.Send("wait 8");
  ASSERT_EQ(d.Ask("exists GuideDoneDialog"), "true");
  EXPECT_EQ(d.Ask("pref get KEY_GUIDE_DONE_SLIDESLIDING_PUZZLE"), "1");
  d.Send("press OnClickPlay");
  d.Send("wait 1");
  ASSERT_TRUE(WaitForInput(d, 10.f));
  state = d.Ask("state");
  EXPECT_FALSE(Flag(state, "guideMode"));
  EXPECT_GE(Array(state, "board").size() / 4, 6u) << "a new game starts on risen rows";
  EXPECT_EQ(Array(state, "tray").size() % 3, 0u);

  // Slides until the board is full; the one revive, paid with coins, empties rows 0 to 2.
  ASSERT_EQ(PlayUntilFull(d), "ReviveDialog");
  const int coins = Number(d.Ask("state"), "coins");
  d.Send("press OnClickReviveCoin");
  d.Send("wait 0.2");
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "coins"), coins - 200);
  EXPECT_EQ(Number(state, "coinReviveTime"), 1);
  ASSERT_TRUE(WaitForInput(d, 10.f));
  EXPECT_LE(Number(d.Ask("state"), "maxRow"), 8);

  // Full again: no offer, the game ends and its dialog pays the score's coins.
  ASSERT_EQ(PlayUntilFull(d), "DialogGameOver");
  EXPECT_EQ(d.Ask("pref get KEY_BOARD_SLIDING_PUZZLE"), "\"\"") << "the stored game is cleared";
  const int score = Number(d.Ask("state"), "currentScore");
  EXPECT_GT(score, 0);
  EXPECT_EQ(d.Ask("pref get KEY_BEST_SLIDE_SLIDING_PUZZLE"), std::to_string(score))
      << "the score only grew in this game: it is the best";
  d.Send("wait 3");
  const int before = Number(d.Ask("state"), "coins");
  d.Send("press OnClickDefaultBonus");
  d.Send("wait 4");
  const int reward = score / 40 == 0 ? 5 : (score > 4039 ? 100 : score / 40);
  EXPECT_EQ(Number(d.Ask("state"), "coins"), before + reward);
  d.Send("press OnClickRestart");
  d.Send("wait 1");
  EXPECT_EQ(d.Ask("scene"), "GameSlide");
  ASSERT_TRUE(WaitForInput(d, 10.f));
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "coinReviveTime"), 0) << "a new game with its revive";
  EXPECT_FALSE(Flag(state, "gameOver"));
  EXPECT_EQ(d.Finish(), 0);
}

}  // namespace
