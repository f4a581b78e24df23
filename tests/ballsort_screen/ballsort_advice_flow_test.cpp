// The ball sort screen's hint, dead-end warning and par in virtual time: a hint paid with coins,
// one paid by an advert, the free "no way out"; the warning on the move that causes a dead end
// and not before; par on the banner; moves and stars on the level-done panel, and stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/user_data.h"
#include "ballsort_fixture.h"
#include "engine/image.h"
#include "games/ballsort/ball_sprites.h"
#include "games/ballsort/rules/ball_hint.h"

namespace {

using ballsort_test::BallSortFixture;

constexpr const char* kNoWayOut = "No way out from here: undo or add a bottle";

class BallSortAdviceTest : public BallSortFixture {
 protected:
  static int Coins() { return UserData::GetCoinAmount(); }
  static BallPosition Board() {
    return {Screen()->board().capacity(), Screen()->board().bottles()};
  }
  static int Shortest(const BallPosition& p) {
    const SolveResult result = BallSolver::Optimal(p);
    return result.status == SolveStatus::Solved ? static_cast<int>(result.moves.size()) : -1;
  }
  // A move from the board after which it cannot be sorted, though moves are left, or nothing.
  static std::optional<BallMove> TrapMove() {
    const BallPosition p = Board();
    for (const BallMove& move : p.LegalMoves()) {
      const BallPosition after = p.After(move);
      if (!after.LegalMoves().empty() && BallAdvisor::Decide(after) == Solvability::Unsolvable)
        return move;
    }
    return std::nullopt;
  }
  // Plays first moves of shortest solutions until a trap move is within reach; each move must
  // leave the board solvable and warn of nothing.
  static std::optional<BallMove> PlayUntilATrapIsNear() {
    for (int step = 0; step < 30; ++step) {
      if (std::optional<BallMove> trap = TrapMove()) return trap;
      const BallHint hint = BallAdvisor::Hint(Board());
      if (hint.kind != BallHint::Kind::Move) break;
      MoveBall(hint.move.from, hint.move.to);
      EXPECT_EQ(Screen()->advice().solvable(), true) << "step " << step;
      EXPECT_EQ(Toasts(), std::vector<std::string>{}) << "no warning on a good move";
    }
    return std::nullopt;
  }
  static float UndoScaleOverAWhile() {
    float largest = 0.f;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      largest = std::max(largest, Find("BtnUndo")->scale().x);
    }
    return largest;
  }
};

TEST_F(BallSortAdviceTest, AHintPaidWithCoinsLiftsTheFirstBallOfAShortestSolution) {
  GameBallSortController* screen = Launch(15);
  ASSERT_NE(screen, nullptr);
  const int coins = Coins();
  Press("OnClickHint");
  ASSERT_GE(screen->hintFrom(), 0) << "the answer comes by the frame after the tap";
  EXPECT_EQ(Coins(), coins - UtilsBall::HINT_PRICE);
  EXPECT_EQ(screen->board().currentBottle(), screen->hintFrom()) << "its ball is lifted";
  EXPECT_TRUE(Active("guideCursor")) << "the pointer shows the target";
  const BallPosition p = Board();
  const BallMove hint{screen->hintFrom(), screen->hintTo()};
  ASSERT_TRUE(p.CanMove(hint));
  EXPECT_EQ(Shortest(p.After(hint)), Shortest(p) - 1);

  Press("OnClickHint");
  EXPECT_EQ(Coins(), coins - UtilsBall::HINT_PRICE) << "a hint on show is not sold again";
  // The player makes the move; the hint is gone.
  TapBottle(hint.to);
  EXPECT_EQ(screen->hintFrom(), -1);
  EXPECT_EQ(screen->hintTo(), -1);
  EXPECT_FALSE(Active("guideCursor"));
  EXPECT_EQ(screen->board().moveHistory().size(), 1u);
}

TEST_F(BallSortAdviceTest, WithFewerCoinsTheHintIsPaidByAWatchedAdvert) {
  GameBallSortController* screen = Launch(15);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(UserData::UseCoin(Coins() - (UtilsBall::HINT_PRICE - 1)));
  Press("OnClickHint");
  ASSERT_EQ(Net().Showing(), "rewarded");
  EXPECT_EQ(screen->hintFrom(), -1);
  ASSERT_TRUE(Net().Finish());
  ASSERT_TRUE(RunUntil([&] { return screen->hintFrom() >= 0; }, 2.f));
  EXPECT_EQ(Coins(), UtilsBall::HINT_PRICE - 1);
  EXPECT_EQ(screen->board().currentBottle(), screen->hintFrom());
}

TEST_F(BallSortAdviceTest, WithFewerCoinsAndNoAdvertReadyThereIsNoHint) {
  Net().SetFill(false);
  GameBallSortController* screen = Launch(15);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(UserData::UseCoin(Coins() - (UtilsBall::HINT_PRICE - 1)));
  Toasts();
  Press("OnClickHint");
  EXPECT_NE(Net().Showing(), "rewarded");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Ads not ready..."});
  Seconds(1.f);
  EXPECT_EQ(screen->hintFrom(), -1);
  EXPECT_EQ(Coins(), UtilsBall::HINT_PRICE - 1);
}

TEST_F(BallSortAdviceTest, TheMoveIntoADeadEndWarnsAtOnceAndTheHintThenSaysSoForFree) {
  GameBallSortController* screen = Launch(15);
  ASSERT_NE(screen, nullptr);
  Toasts();
  const std::optional<BallMove> trap = PlayUntilATrapIsNear();
  ASSERT_TRUE(trap) << "level 15 has trap moves along its solutions";
  EXPECT_FLOAT_EQ(UndoScaleOverAWhile(), 1.f) << "undo is still";

  TapBottle(trap->from);
  TapBottle(trap->to);
  EXPECT_EQ(screen->advice().solvable(), false);
  EXPECT_EQ(Toasts(), std::vector<std::string>{kNoWayOut}) << "while the ball still flies";
  EXPECT_TRUE(screen->AnyBallFlying());
  ASSERT_TRUE(RunUntil([&] { return !screen->AnyBallFlying(); }, 2.f));
  EXPECT_FALSE(screen->gameOver) << "long before the no-move state";
  EXPECT_GT(UndoScaleOverAWhile(), 1.02f) << "undo pulses";
  EXPECT_EQ(Toasts(), std::vector<std::string>{}) << "once for the move";

  // The hint says the same, costs nothing and shows no advert.
  const int coins = Coins();
  const int rewarded = Net().ShownCount("rewarded");
  Press("OnClickHint");
  EXPECT_EQ(Toasts(), std::vector<std::string>{kNoWayOut});
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Net().ShownCount("rewarded"), rewarded);
  EXPECT_EQ(screen->hintFrom(), -1);

  // Undo leads out of it: the pulse stops, and nothing is said.
  Press("OnClickUndo");
  ASSERT_TRUE(RunUntil([&] { return !screen->AnyBallFlying(); }, 2.f));
  EXPECT_EQ(screen->advice().solvable(), true);
  EXPECT_FLOAT_EQ(UndoScaleOverAWhile(), 1.f);
  EXPECT_EQ(Toasts(), std::vector<std::string>{});
}

TEST_F(BallSortAdviceTest, GuidedLevelsHaveNoHintNoWarningAndNoPar) {
  GameBallSortController* screen = Launch(2);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->advice().solvable(), std::nullopt);
  const int coins = Coins();
  if (ButtonOf("OnClickHint")) Press("OnClickHint");
  EXPECT_EQ(screen->hintFrom(), -1);
  EXPECT_EQ(Coins(), coins);
  EXPECT_FALSE(Shown("ParText"));
}

TEST_F(BallSortAdviceTest, TheBannerAndTheHeaderShowPar) {
  Prefs().SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 14);
  Scenes().Load("LoadingScene");
  ASSERT_TRUE(RunUntilScene("GameIndex"));
  SceneController::GotoGameBallSort();
  ASSERT_TRUE(RunUntil([] { return Shown("LevelBanner"); }, 3.f));
  EXPECT_EQ(TextOf("BannerPar"), "Par 12");
  ASSERT_TRUE(RunUntil([] { return Screen() && Screen()->canOperate; }, 3.f));
  EXPECT_EQ(TextOf("ParText"), "Par 12");
  EXPECT_EQ(Screen()->par(), 12);
}

struct StarsCase {
  int level;
  bool undoFirst;      // a move taken back first
  int wasted;          // moves there and straight back before solving
  const char* stored;  // the record before
  int stars;
  const char* moves;
  const char* after;
};

class BallSortStarsTest : public BallSortAdviceTest,
                          public ::testing::WithParamInterface<StarsCase> {};

TEST_P(BallSortStarsTest, ThePanelRatesTheMovesAgainstParAndTheBestStarsAreKept) {
  const StarsCase& c = GetParam();
  if (*c.stored) Prefs().SetString(DataBallUtils::KEY_LEVEL_STARS, c.stored);
  GameBallSortController* screen = Launch(c.level);
  ASSERT_NE(screen, nullptr);
  // Levels 3 and 4 start with bottle 4 empty.
  if (c.undoFirst) {
    MoveBall(0, 4);
    Press("OnClickUndo");
    ASSERT_TRUE(RunUntil([&] { return !screen->AnyBallFlying(); }, 2.f));
    Frames(1);
  }
  for (int i = 0; i < c.wasted; i += 2) {
    MoveBall(0, 4);
    MoveBall(4, 0);
  }
  Solve();
  ASSERT_TRUE(RunUntil([] { return Shown("LevelDonePanel"); }, 4.f));
  EXPECT_EQ(screen->stars(), c.stars);
  EXPECT_EQ(TextOf("MovesText"), c.moves);
  Seconds(1.5f);
  for (int i = 0; i < 3; ++i) {
    auto* star = dynamic_cast<eng::Image*>(Find("Star" + std::to_string(i)));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->sprite(),
              std::string(i < c.stars ? ballsort::sprite::kStarFull : ballsort::sprite::kStarEmpty))
        << "star " << i;
    EXPECT_FLOAT_EQ(star->scale().x, 1.f) << "star " << i << " has popped in";
  }
  EXPECT_EQ(Prefs().GetString(DataBallUtils::KEY_LEVEL_STARS, ""), c.after);
}

INSTANTIATE_TEST_SUITE_P(Levels, BallSortStarsTest,
                         ::testing::Values(
                             // An undone move is a move taken back, not a move: still par.
                             StarsCase{3, true, 0, "", 3, "Moves 10 / Par 10", "3,3"},
                             StarsCase{4, false, 2, "", 2, "Moves 13 / Par 11", "4,2"},
                             StarsCase{4, false, 2, "4,3,9,1", 2, "Moves 13 / Par 11",
                                       "4,3,9,1"},  // a better best
                             StarsCase{4, false, 6, "", 1, "Moves 17 / Par 11", "4,1"}));

}  // namespace
