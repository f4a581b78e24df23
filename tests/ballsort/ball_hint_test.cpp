// The hint and the dead-end test, checked against an exhaustive search of every position a level
// can reach in play, with and without the extra bottle.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <map>
#include <vector>

#include "games/ballsort/rules/ball_hint.h"
#include "games/ballsort/rules/sort_level_config.h"
#include "tests/ballsort/ball_test_data.h"

namespace {

using balltest::Level;

// The position is taken by value, so the caller's stays as it was. The new bottle goes last, which
// keeps the numbers of the others valid in moves.
BallPosition WithExtraBottle(BallPosition position) {
  position.bottles.emplace_back();
  return position;
}

// Every position reachable from a start, one as play reached it, with its distance to a sorted
// board (-1: none can be reached). Bottles are compared as a sorted list.
struct Reachable {
  std::vector<BallPosition> positions;
  std::map<std::vector<std::vector<int>>, int> distance;

  // Which bottle stands where does not change how many moves are left, so positions that differ
  // only in bottle order share one key and one distance.
  static std::vector<std::vector<int>> Key(std::vector<std::vector<int>> bottles) {
    std::sort(bottles.begin(), bottles.end());
    return bottles;
  }
  // at() throws for a position outside the graph, so a wrong lookup cannot pass as a distance.
  int DistanceOf(const BallPosition& p) const { return distance.at(Key(p.bottles)); }

  explicit Reachable(const BallPosition& start) {
    std::map<std::vector<std::vector<int>>, size_t> index;
    std::vector<std::vector<size_t>> from;  // predecessors of each position
    auto add = [&](const BallPosition& p) {
      // emplace leaves an existing entry alone, so a known position returns its old index and only
      // a new one is stored. positions and from grow together and share that index.
      const auto [at, added] = index.emplace(Key(p.bottles), positions.size());
      if (added) {
        positions.push_back(p);
        from.emplace_back();
      }
      return at->second;
    };
    add(start);
    // positions is also the work queue: add appends to it while this loop runs, so the loop goes
    // by index and ends when no move leads to anything new.
    for (size_t i = 0; i < positions.size(); ++i) {
      for (const BallMove& move : positions[i].LegalMoves()) {
        from[add(positions[i].After(move))].push_back(i);
      }
    }
    // Backwards from every sorted position.
    std::vector<int> d(positions.size(), -1);
    std::deque<size_t> queue;
    // All sorted positions start at distance 0 together, so each distance found is the one to the
    // nearest of them.
    for (size_t i = 0; i < positions.size(); ++i) {
      if (positions[i].IsSolved()) {
        d[i] = 0;
        queue.push_back(i);
      }
    }
    while (!queue.empty()) {
      const size_t at = queue.front();
      queue.pop_front();
      for (size_t prev : from[at]) {
        // The first visit comes along a shortest way, so a distance once set is final. Repeated
        // predecessors are skipped here too, and whatever is never visited keeps -1 as a dead end.
        if (d[prev] < 0) {
          d[prev] = d[at] + 1;
          queue.push_back(prev);
        }
      }
    }
    for (const auto& [key, i] : index) distance[key] = d[i];
  }
};

TEST(BallHintTest, TheHintStartsAShortestSolutionFromEveryReachablePosition) {
  const BallPosition level15 = Level("15,4,5;c,c,d,d,a,a,b,d,b,c,b,d,a,a,c,b");
  const BallPosition starts[] = {
      Level("3,4,5;a,c,a,b,a,b,c,b,c,c,b,a"),
      level15,  // one spare bottle: many of its positions are dead ends
      WithExtraBottle(level15),
      Level("0,3,5;a,b,c,b,c,a,c,a,b"),
      WithExtraBottle(Level("0,3,4;a,c,b,a,b,c,a,c,b")),  // unsolvable until the bottle is added
  };
  int checked = 0;
  int deadEnds = 0;
  for (const BallPosition& start : starts) {
    const Reachable graph(start);
    for (size_t i = 0; i < graph.positions.size(); ++i) {
      const BallPosition& p = graph.positions[i];
      const int distance = graph.DistanceOf(p);
      const BallHint hint = BallAdvisor::Hint(p);
      const Solvability decided = BallAdvisor::Decide(p);
      ++checked;
      if (distance < 0) {
        ++deadEnds;
        // A dead end must be proved: Undecided would fail here as well, so the default limits have
        // to be enough for these small levels.
        EXPECT_EQ(hint.kind, BallHint::Kind::NoWayOut) << i;
        EXPECT_EQ(decided, Solvability::Unsolvable) << i;
        continue;
      }
      EXPECT_EQ(decided, Solvability::Solvable) << i;
      if (distance == 0) {
        EXPECT_EQ(hint.kind, BallHint::Kind::Solved) << i;
        continue;
      }
      // The checks below use hint.move, which has to be a real move first.
      ASSERT_EQ(hint.kind, BallHint::Kind::Move) << i;
      ASSERT_TRUE(p.CanMove(hint.move)) << i;
      // A move starts a shortest solution exactly when it brings the distance down by one. From
      // the start of level 15, 12 moves away, it must reach a position 11 away.
      EXPECT_EQ(graph.DistanceOf(p.After(hint.move)), distance - 1) << i;
      EXPECT_EQ(hint.movesLeft, distance) << i;
      EXPECT_TRUE(hint.shortest) << i;
    }
  }
  // These two make sure the starts gave both dead ends and solvable positions, so neither branch
  // went untested.
  EXPECT_GT(deadEnds, 0);
  EXPECT_GT(checked, deadEnds);
}

TEST(BallHintTest, TheExtraBottleCanTurnADeadEndIntoAWayOut) {
  const BallPosition stuck = Level("0,3,4;a,c,b,a,b,c,a,c,b");
  EXPECT_EQ(BallAdvisor::Hint(stuck).kind, BallHint::Kind::NoWayOut);
  EXPECT_EQ(BallAdvisor::Decide(stuck), Solvability::Unsolvable);
  const BallPosition wider = WithExtraBottle(stuck);
  const BallHint hint = BallAdvisor::Hint(wider);
  ASSERT_EQ(hint.kind, BallHint::Kind::Move);
  // Both count from the same position, so the hint's moves left must equal the length of the
  // solver's shortest solution.
  EXPECT_EQ(hint.movesLeft, static_cast<int>(BallSolver::Optimal(wider).moves.size()));
  EXPECT_EQ(BallAdvisor::Decide(wider), Solvability::Solvable);
}

TEST(BallHintTest, FullBottlesWithDifferentTopsAreADeadEndAtOnce) {
  // The bottles are [a,b] and [b,a], both full with no spare, so no ball can move at all.
  const BallPosition stuck = Level("0,2,2;a,b,b,a");
  EXPECT_EQ(BallAdvisor::Hint(stuck).kind, BallHint::Kind::NoWayOut);
  EXPECT_EQ(BallAdvisor::Decide(stuck), Solvability::Unsolvable);
}

TEST(BallHintTest, APositionNotDecidedWithinTheLimitsIsUndecided) {
  const BallPosition level15 = Level("15,4,5;c,c,d,d,a,a,b,d,b,c,b,d,a,a,c,b");
  // This level can be sorted in 12 moves, so running out of search must never be reported as a
  // dead end.
  EXPECT_EQ(BallAdvisor::Decide(level15, {1}), Solvability::Undecided);
  EXPECT_EQ(BallAdvisor::Hint(level15, {1}).kind, BallHint::Kind::Undecided);
  // A search asked to stop gives up as well.
  const std::atomic<bool> stop = true;
  SolveLimits stopped;
  // The limits hold a pointer to the flag, so the flag must outlive the searches. It is set before
  // they start, which keeps the result independent of timing.
  stopped.stop = &stop;
  EXPECT_EQ(BallAdvisor::Decide(level15, stopped), Solvability::Undecided);
  EXPECT_EQ(BallAdvisor::Hint(level15, stopped).kind, BallHint::Kind::Undecided);
}

TEST(BallHintTest, WhenTheExactSearchRunsOutTheHintStillKeepsTheLevelSolvable) {
  SortLevelConfig::SetTextSource(SortLevelConfig::FolderSource(PUZZLE_ASSETS));
  const BallPosition hard = BallPosition::FromLevel(SortLevelConfig::GetLevelStr(7000));
  // The position is already built from the level, so the shared source can be reset here.
  SortLevelConfig::SetTextSource(nullptr);
  const SolveLimits tight{20'000};
  // If the exact search finished within this limit, the checks below would no longer reach the
  // fallback they are meant for.
  ASSERT_EQ(BallSolver::Optimal(hard, tight).status, SolveStatus::Unknown);
  const BallHint hint = BallAdvisor::Hint(hard, tight);
  ASSERT_EQ(hint.kind, BallHint::Kind::Move);
  EXPECT_FALSE(hint.shortest);
  ASSERT_TRUE(hard.CanMove(hint.move));
  // Decided with the default limits, not the tight ones, so the move is proved to leave a way out
  // even though it may not be the shortest.
  EXPECT_EQ(BallAdvisor::Decide(hard.After(hint.move)), Solvability::Solvable);
}

}  // namespace
