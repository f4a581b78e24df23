// The advice flow: the dead-end report comes for the move that causes it and not before, once;
// hints are handed out for the board as it still is; undecided boards count as solvable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/ballsort/ball_advice_flow.h"
#include "tests/ballsort/ball_test_data.h"

namespace {

using Change = BallAdviceFlow::Change;

using balltest::Level;

// Level 15 has one spare bottle: it is easy to play into a dead end.
const BallPosition kLevel15 = Level("15,4,5;c,c,d,d,a,a,b,d,b,c,b,d,a,a,c,b");

// A move from `p` after which the level cannot be sorted.
std::optional<BallMove> TrapMove(const BallPosition& p) {
  for (const BallMove& move : p.LegalMoves()) {
    if (BallAdvisor::Decide(p.After(move)) == Solvability::Unsolvable) return move;
  }
  return std::nullopt;
}

class BallAdviceFlowTest : public ::testing::Test {
 protected:
  BallAdviceFlow flow{{.deadEnd = [this] { events.push_back("dead end"); },
                       .solvabilityChanged =
                           [this](std::optional<bool> s) {
                             events.push_back(!s ? "undecided" : *s ? "solvable" : "unsolvable");
                           },
                       .hintFound = [this](const BallHint& h) { hints.push_back(h); }}};
  std::vector<std::string> events;
  std::vector<BallHint> hints;

  // The board changes, then one frame of virtual time.
  void Change(const BallPosition& p, BallAdviceFlow::Change change, bool check = true) {
    flow.OnBoardChanged(p, change, check);
    flow.Update(true);
  }
  std::vector<std::string> Events() { return std::exchange(events, {}); }
};

TEST_F(BallAdviceFlowTest, TheDeadEndIsReportedForTheMoveThatCausesItOnce) {
  BallPosition p = kLevel15;
  Change(p, Change::NewLevel);
  EXPECT_EQ(Events(), (std::vector<std::string>{"solvable"}));
  // Good moves first, until a trap is within reach: no report.
  std::optional<BallMove> trap = TrapMove(p);
  for (int step = 0; !trap && step < 20; ++step) {
    p = p.After(BallAdvisor::Hint(p).move);
    Change(p, Change::Move);
    EXPECT_EQ(Events(), (std::vector<std::string>{"undecided", "solvable"})) << step;
    trap = TrapMove(p);
  }
  ASSERT_TRUE(trap);
  const BallPosition beforeTrap = p;
  p = p.After(*trap);
  flow.OnBoardChanged(p, Change::Move, true);
  EXPECT_EQ(flow.solvable(), std::nullopt);  // undecided until the answer comes
  flow.Update(true);
  EXPECT_EQ(Events(), (std::vector<std::string>{"undecided", "unsolvable", "dead end"}));
  EXPECT_EQ(flow.solvable(), false);
  // Further moves inside the dead end are not reported again.
  if (!p.LegalMoves().empty()) {
    Change(p.After(p.LegalMoves().front()), Change::Move);
    EXPECT_EQ(Events(), (std::vector<std::string>{"undecided", "unsolvable"}));
  }
  // Undo back out of it, and the same trap is reported again.
  Change(beforeTrap, Change::Undo);
  EXPECT_EQ(Events(), (std::vector<std::string>{"undecided", "solvable"}));
  Change(p, Change::Move);
  EXPECT_EQ(Events(), (std::vector<std::string>{"undecided", "unsolvable", "dead end"}));
}

TEST_F(BallAdviceFlowTest, UndoAndANewLevelNeverReportADeadEnd) {
  const BallPosition stuck = Level("0,3,4;a,c,b,a,b,c,a,c,b");
  Change(kLevel15, Change::NewLevel);
  Change(stuck, Change::Undo);
  Change(stuck, Change::AddedBottle);
  Change(stuck, Change::NewLevel);
  for (const std::string& e : Events()) EXPECT_NE(e, "dead end");
  EXPECT_EQ(flow.solvable(), false);
}

TEST_F(BallAdviceFlowTest, GuidedLevelsAreNotChecked) {
  flow.OnBoardChanged(kLevel15, Change::Move, false);
  flow.Update(true);
  EXPECT_EQ(flow.solvable(), std::nullopt);
}

TEST_F(BallAdviceFlowTest, AHintIsForTheBoardAsItStillIs) {
  Change(kLevel15, Change::NewLevel);
  ASSERT_TRUE(flow.AskHint());
  EXPECT_FALSE(flow.AskHint());  // one at a time
  EXPECT_TRUE(flow.hintPending());
  flow.Update(true);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].kind, BallHint::Kind::Move);
  EXPECT_EQ(hints[0].move, BallAdvisor::Hint(kLevel15).move);
  EXPECT_FALSE(flow.hintPending());
  // A move before the answer: the hint about the old board is dropped.
  ASSERT_TRUE(flow.AskHint());
  flow.OnBoardChanged(kLevel15.After(hints[0].move), Change::Move, true);
  flow.Update(true);
  EXPECT_EQ(hints.size(), 1u);
  EXPECT_FALSE(flow.hintPending());
}

TEST(BallAdviceFlowBudgetTest, ABoardNotDecidedWithinTheBudgetCountsAsSolvable) {
  int deadEnds = 0;
  BallAdviceFlow flow({.deadEndBudget = 1, .hintBudget = 1}, {.deadEnd = [&] { ++deadEnds; }});
  // A dead end of 13 positions: one is not enough to prove it.
  const BallPosition p = Level("0,3,4;a,c,b,a,b,c,a,c,b");
  flow.OnBoardChanged(p, Change::Move, true);
  flow.Update(true);
  EXPECT_EQ(flow.solvable(), true);
  EXPECT_EQ(deadEnds, 0);
}

}  // namespace
