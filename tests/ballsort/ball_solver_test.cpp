// The searches: known small levels, proofs of unsolvability, and optimal counts checked against a
// plain breadth-first search.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>

#include "games/ballsort/rules/ball_solver.h"
#include "tests/ballsort/ball_test_data.h"

namespace {

using balltest::Level;

// Replays a solution on its own copy of the position. One move that is not allowed fails it, and
// an empty list passes only if the position is sorted from the start.
bool Sorts(BallPosition position, const std::vector<BallMove>& moves) {
  for (const BallMove& move : moves) {
    if (!position.CanMove(move)) return false;
    position = position.After(move);
  }
  return position.IsSolved();
}

// Fewest moves by breadth-first search over every position (bottles as a sorted list), or -1.
int BreadthFirst(const BallPosition& start) {
  using Key = std::vector<std::vector<int>>;
  // The bottles arrive as a copy, so sorting them for the key leaves the position itself in order.
  auto key = [](Key bottles) {
    std::sort(bottles.begin(), bottles.end());
    return bottles;
  };
  // The map is also the record of visited positions: once a key is in, that position is not queued
  // again.
  std::map<Key, int> distance{{key(start.bottles), 0}};
  std::deque<BallPosition> queue{start};
  while (!queue.empty()) {
    const BallPosition at = queue.front();
    queue.pop_front();
    const int d = distance[key(at.bottles)];
    // Positions leave the queue in order of distance, so the first sorted one has the fewest
    // moves.
    if (at.IsSolved()) return d;
    for (const BallMove& move : at.LegalMoves()) {
      BallPosition next = at.After(move);
      // The key is made before next is moved into the queue. emplace reports true only for a new
      // key, which keeps the first and smallest distance.
      if (distance.emplace(key(next.bottles), d + 1).second) queue.push_back(std::move(next));
    }
  }
  return -1;
}

TEST(BallSolverTest, KnownLevels) {
  const struct {
    // The text gives level, capacity and bottles, then the balls bottle by bottle from the bottom,
    // with -1 for a free place. The first case is [a,a,a] and [a], one move from sorted.
    const char* level;
    int moves;
  } cases[] = {
      {"1,4,2;a,a,a,-1,a,-1,-1,-1", 1},
      {"2,4,3;a,a,b,b,b,b,a,a", 6},
      {"3,4,5;a,c,a,b,a,b,c,b,c,c,b,a", 10},
      {"15,4,5;c,c,d,d,a,a,b,d,b,c,b,d,a,a,c,b", 12},
      {"0,3,3;a,a,a,b,b,b", 0},  // already sorted
  };
  for (const auto& c : cases) {
    const BallPosition position = Level(c.level);
    const SolveResult result = BallSolver::Optimal(position);
    ASSERT_EQ(result.status, SolveStatus::Solved) << c.level;
    EXPECT_EQ(static_cast<int>(result.moves.size()), c.moves) << c.level;
    EXPECT_TRUE(Sorts(position, result.moves)) << c.level;
    // The bound may fall short of the true count but never exceed it, or a search that prunes by
    // it could miss a shortest solution.
    EXPECT_LE(BallSolver::LowerBound(position), c.moves) << c.level;
  }
}

TEST(BallSolverTest, UnsolvableLevelsAreProvedByExhaustingThem) {
  const struct {
    BallPosition position;
    // Positions that differ only in bottle order count once. The last case expects 0 because the
    // ball counts rule it out before any position is searched.
    int64_t reachable;
  } cases[] = {
      // Every a lies under the others and the one spare bottle is not enough.
      {Level("0,3,4;a,c,b,a,b,c,a,c,b"), 13},
      // Full bottles with different tops: not a single move.
      {Level("0,2,2;a,b,b,a"), 1},
      // Three balls of a colour in bottles of two can never be sorted.
      {{2, {{1, 1}, {1, 2}, {2, 2}, {}}}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BallSolver::Optimal(c.position).status, SolveStatus::Unsolvable);
    const SolveResult any = BallSolver::AnySolution(c.position);
    EXPECT_EQ(any.status, SolveStatus::Unsolvable);
    // The count equals the whole reachable set only because no solution exists; a search that
    // finds one may stop earlier.
    EXPECT_EQ(any.positions, c.reachable);
  }
}

TEST(BallSolverTest, OptimalCountsMatchBreadthFirstSearch) {
  // Small random positions, bottles filled to random heights, some unsolvable.
  std::mt19937 random(20240611);
  const struct {
    int capacity, colors, spare;
  } shapes[] = {{2, 4, 1}, {3, 3, 1}, {3, 4, 2}, {4, 3, 1}, {4, 4, 2}, {5, 3, 2}, {3, 5, 1}};
  int unsolvable = 0;
  for (const auto& shape : shapes) {
    for (int round = 0; round < 12; ++round) {
      BallPosition position{shape.capacity, {}};
      position.bottles.resize(static_cast<size_t>(shape.colors + shape.spare));
      for (int c = 1; c <= shape.colors; ++c) {
        for (int i = 0; i < shape.capacity; ++i) {
          size_t b = 0;
          // Draws again until a bottle has room. This ends because the spare bottles leave more
          // places than balls: shape {2, 4, 1} has 10 places for 8 balls.
          do {
            b = random() % position.bottles.size();
          } while (static_cast<int>(position.bottles[b].size()) >= shape.capacity);
          position.bottles[b].push_back(c);
        }
      }
      // The colours went in from lowest to highest, so without this shuffle no bottle would ever
      // have a lower colour above a higher one.
      for (auto& bottle : position.bottles) std::shuffle(bottle.begin(), bottle.end(), random);
      const int expected = BreadthFirst(position);
      const SolveResult result = BallSolver::Optimal(position);
      if (expected < 0) {
        ++unsolvable;
        EXPECT_EQ(result.status, SolveStatus::Unsolvable);
        continue;
      }
      ASSERT_EQ(result.status, SolveStatus::Solved);
      EXPECT_EQ(static_cast<int>(result.moves.size()), expected);
      EXPECT_TRUE(Sorts(position, result.moves));
      EXPECT_LE(BallSolver::LowerBound(position), expected);
      const SolveResult any = BallSolver::AnySolution(position);
      ASSERT_EQ(any.status, SolveStatus::Solved);
      EXPECT_TRUE(Sorts(position, any.moves));
      // AnySolution only has to sort the level, so it may take more moves but never fewer than the
      // optimum.
      EXPECT_GE(any.moves.size(), result.moves.size());
    }
  }
  EXPECT_GT(unsolvable, 0);  // the table covers both kinds
}

TEST(BallSolverTest, BottleOrderDoesNotChangeTheAnswer) {
  const BallPosition a = Level("0,4,6;a,b,c,d,d,c,b,a,b,a,d,c,c,d,a,b");
  BallPosition b = a;
  std::reverse(b.bottles.begin(), b.bottles.end());
  const SolveResult ra = BallSolver::Optimal(a);
  const SolveResult rb = BallSolver::Optimal(b);
  ASSERT_EQ(ra.status, SolveStatus::Solved);
  // Only the lengths are compared, since the two searches may settle on different shortest
  // solutions.
  EXPECT_EQ(ra.moves.size(), rb.moves.size());
  EXPECT_TRUE(Sorts(b, rb.moves));  // moves name the bottles in the order given
}

TEST(BallSolverTest, ALimitGivesUnknownAndBadPositionsAreRefused) {
  const BallPosition big = Level("0,4,8;a,b,c,d,e,f,a,b,c,d,e,f,a,b,c,d,e,f,a,b,c,d,e,f");
  EXPECT_EQ(BallSolver::Optimal(big, {5}).status, SolveStatus::Unknown);
  // In turn: no capacity, a capacity of 9, 17 bottles, three balls in a bottle for two, and a
  // colour numbered 16.
  const BallPosition invalid[] = {
      {0, {{}}},        {9, {{1}}},     {2, std::vector<std::vector<int>>(17)},
      {2, {{1, 1, 1}}}, {2, {{1, 16}}},
  };
  for (const auto& p : invalid) {
    // Invalid is kept apart from Unsolvable: the position itself is refused, and Check says why.
    EXPECT_EQ(BallSolver::Optimal(p).status, SolveStatus::Invalid);
    EXPECT_NE(p.Check(), "");
  }
}

TEST(BallPositionTest, MovesFollowThePlayRules) {
  const BallPosition p = Level("0,2,4;a,b,a,-1,b,-1");
  // Bottles: [a,b], [a], [b], [].
  const std::vector<BallMove> expected = {{0, 2}, {0, 3}, {1, 3}, {2, 3}};
  EXPECT_EQ(p.LegalMoves(), expected);
  EXPECT_FALSE(p.CanMove({0, 0}));
  // A bottle number past the end is answered with false, so callers can ask about any target.
  EXPECT_FALSE(p.CanMove({0, 7}));
  const BallPosition sorted = Level("0,2,2;a,a,b,b");
  EXPECT_TRUE(sorted.IsSolved());
  EXPECT_TRUE(sorted.LegalMoves().empty());  // complete bottles are never picked up
}

}  // namespace
