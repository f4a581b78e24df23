// Leaving the block puzzle at any moment and coming back from the hub continues the game as it
// stands once the moment's move has settled: the board, the tray, the score and the knocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "block_screen_fixture.h"

namespace block_screen_test {
namespace {

// Row 0 one block short at (0,0), a few blocks above.
std::vector<int32_t> RowShortBoard() {
  // Stored as triples of row, column and colour. Columns 1 to 9 of row 0 take the colours 1 to 7,
  // 0 and 1; the three blocks above lie outside row 0 and survive its clear.
  std::vector<int32_t> board;
  for (int c = 1; c < Utils1010::COLS; ++c) board.insert(board.end(), {0, c, c % 8});
  board.insert(board.end(), {1, 4, 2, 2, 4, 3, 5, 5, 6});
  return board;
}
// Triples of slot, shape and colour. Slot 0 holds the single block that fills the gap at (0,0).
const std::vector<int32_t> kTray = {0, 1, 2, 1, 2, 5, 2, 3, 6};

// What must come back: the board as a set of cells, the tray, the score and the knocks.
struct GameState {
  // Each entry is row, column and colour. Equality compares the entries in order, so StateOf sorts
  // them first.
  std::vector<std::array<int, 3>> board;
  std::vector<TrayShape1010> tray;
  int score = 0;
  int starKnocks = 0;
  int adKnocks = 0;
  bool operator==(const GameState&) const = default;
};

// Reads the live game into a comparable value. Blocks already crushed are left out, and sorting
// makes the result independent of the order in which the board holds its blocks.
GameState StateOf(const Game1010Controller& game) {
  GameState s;
  for (const Block1010& b : game.board().blocks())
    if (!b.crushed) s.board.push_back({b.cell.row(), b.cell.col(), b.colorIndex});
  std::sort(s.board.begin(), s.board.end());
  s.tray = game.CurrentTray();
  s.score = game.currentScore;
  s.starKnocks = game.starRefreshTime;
  s.adKnocks = game.adRefreshTime;
  return s;
}

// The points at which the player leaves. The last three follow the same drop, at different stages
// of its clear.
enum class Moment { Idle, Dragging, JustDropped, MidClear, Settled };

struct Case {
  const char* name;
  Moment moment;
};

class RestoreTest : public BlockScreenTest, public ::testing::WithParamInterface<Case> {
 protected:
  void OpenSavedGame() {
    SkipTutorial();
    SaveGame(RowShortBoard(), kTray, 700);
    Launch();
    OpenFromHub();
    Seconds(0.3f);
  }
};

// A finished drop must come back with its clear and score complete, however early the player
// leaves. A shape still in the finger must come back in the tray, as if never picked up.
TEST_P(RestoreTest, TheGameComesBackAsItSettles) {
  OpenSavedGame();
  Game1010Controller* game = Controller();
  GameState before = StateOf(*game);
  // What the game is once the single block has cleared row 0.
  GameState dropped = before;
  dropped.board.erase(std::remove_if(dropped.board.begin(), dropped.board.end(),
                                     [](const std::array<int, 3>& b) { return b[0] == 0; }),
                      dropped.board.end());
  dropped.tray.erase(dropped.tray.begin());
  // The saved 700 points plus 100 for one row.
  dropped.score = 800;

  // Stays as it is for Idle and Dragging, since neither has made a move.
  GameState expected = before;
  switch (GetParam().moment) {
    case Moment::Idle:
      break;
    // The finger is never lifted, so the game is left with the shape still held. The assertion
    // proves that the drag had really begun.
    case Moment::Dragging: {
      Shape1010Sc* shape = game->GetShapeByIndex(1);
      Down(shape->node()->WorldPosition());
      Move(BoardPoint({5, 0}));
      ASSERT_TRUE(shape->IsSelected);
      break;
    }
    // No time is allowed after the drag, so the game is left before the line check's delay has run
    // out.
    case Moment::JustDropped:
      DragShape(0, {0, 0});
      expected = dropped;
      break;
    case Moment::MidClear:
      DragShape(0, {0, 0});
      // Four steps into the wave. More blocks than the three survivors must remain, or the clear
      // would already be over and this case would only repeat Settled.
      Seconds(Utils1010::LINE_CHECK_DELAY + 4 * Utils1010::CRUSH_STEP_DELAY);
      ASSERT_GT(game->board().BlockCount(), static_cast<int>(dropped.board.size()));
      expected = dropped;
      break;
    case Moment::Settled:
      DragShape(0, {0, 0});
      Seconds(2.f);
      // Checks the hand-built state against a clear that ran to its end, which also backs its use
      // in the two cases above.
      ASSERT_EQ(StateOf(*game), dropped);
      expected = dropped;
      break;
  }
  LeaveAndReturnToGame();
  // Fetched again, because the earlier pointer belongs to the screen that was left.
  game = Controller();
  EXPECT_EQ(StateOf(*game), expected);
  EXPECT_TRUE(game->canOperate);
  EXPECT_EQ(game->board().HasCrushingBlocks(), false);
}

INSTANTIATE_TEST_SUITE_P(Moments, RestoreTest,
                         ::testing::Values(Case{"Idle", Moment::Idle},
                                           Case{"Dragging", Moment::Dragging},
                                           Case{"JustDropped", Moment::JustDropped},
                                           Case{"MidClear", Moment::MidClear},
                                           Case{"Settled", Moment::Settled}),
                         [](const auto& info) { return std::string(info.param.name); });

class RestoreKnockTest : public BlockScreenTest {};

TEST_F(RestoreKnockTest, AGameLeftDuringTheHammersSwingKeepsTheKnockItPaidFor) {
  SkipTutorial();
  SaveGame(IsolatedHolesBoard(), kBigTray, 40);
  Launch();
  OpenFromHub();
  Seconds(0.5f);
  const int coins = UserData::GetCoinAmount();
  Press("OnClickUseStar");
  Seconds(1.f);
  // One second in, the hammer is still swinging. Without this the test could pass on a knock that
  // had already finished.
  ASSERT_TRUE(Controller()->knockingShape);
  LeaveAndReturnToGame();
  Game1010Controller* game = Controller();
  // The paid result is there although the swing never ended: slot 0 is a single block in its old
  // colour, and the coins are charged once.
  EXPECT_EQ(game->GetShapeByIndex(0)->shapeInfo.shapeID, 1);
  EXPECT_EQ(game->GetShapeByIndex(0)->ShapeColor, 1);
  EXPECT_EQ(game->starRefreshTime, 1);
  EXPECT_EQ(game->GetKnockPrice(), 140) << "the game keeps its smaller allowance";
  EXPECT_EQ(UserData::GetCoinAmount(), coins - 100);
  EXPECT_EQ(game->currentScore, 40);
  EXPECT_EQ(Find("KnockDialog"), nullptr) << "the single block fits";
}

// The end test stores the game as over when it opens its offer, so coming back deals a new game in
// place of the stuck board and its 40 points.
TEST_F(RestoreKnockTest, AGameLeftWhileTheEndTestsKnockOfferIsOpenStartsAnew) {
  SkipTutorial();
  SaveGame(IsolatedHolesBoard(), kBigTray, 40);
  Launch();
  OpenFromHub();
  ASSERT_NE(Find("KnockDialog"), nullptr);
  LeaveAndReturnToGame();
  Game1010Controller* game = Controller();
  EXPECT_EQ(game->board().BlockCount(), 0);
  EXPECT_EQ(game->currentScore, 0);
  EXPECT_EQ(Find("KnockDialog"), nullptr);
}

}  // namespace
}  // namespace block_screen_test
