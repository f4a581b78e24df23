// Difficulty measures over the whole reachable graph of small levels.
#include <gtest/gtest.h>

#include "games/ballsort/rules/ball_measures.h"
#include "tests/ballsort/ball_test_data.h"

namespace {

using balltest::Level;

TEST(BallMeasuresTest, LevelOneHasThreePositionsAllSolvable) {
  const BallPosition p = Level("1,4,2;a,a,a,-1,a,-1,-1,-1");
  // [aaa][a] -> sorted, or -> [aa][aa]; from [aa][aa] back or on to sorted.
  const auto m = BallMeasures::Measure(p, {{1, 0}}, 100);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->reach.reachable, 3);
  EXPECT_EQ(m->reach.solvable, 3);
  EXPECT_EQ(m->reach.deadEnds, 0);
  EXPECT_DOUBLE_EQ(m->reach.SolvableShare(), 1.0);
  EXPECT_EQ(m->trap.choices, 2);
  EXPECT_EQ(m->trap.traps, 0);
}

TEST(BallMeasuresTest, TrapsLeadWhereNoSolutionIsLeft) {
  // Level 15 has one spare bottle: about half of its positions are lost, and five moves along
  // the shortest solution below lead into them.
  const BallPosition p = Level("15,4,5;c,c,d,d,a,a,b,d,b,c,b,d,a,a,c,b");
  const std::vector<BallMove> solution = {{0, 4}, {0, 4}, {2, 4}, {1, 4}, {2, 1}, {2, 0},
                                          {3, 2}, {3, 0}, {1, 2}, {1, 2}, {1, 3}, {1, 3}};
  const auto m = BallMeasures::Measure(p, solution, 10'000);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->reach.reachable, 63);
  EXPECT_EQ(m->reach.solvable, 32);
  EXPECT_EQ(m->reach.deadEnds, 2);
  EXPECT_EQ(m->trap.traps, 5);
  EXPECT_EQ(m->trap.choices, 31);
}

TEST(BallMeasuresTest, AnUnsolvableLevelHasNoSolvablePosition) {
  const auto m = BallMeasures::Measure(Level("0,3,4;a,c,b,a,b,c,a,c,b"), {}, 1000);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->reach.reachable, 13);
  EXPECT_EQ(m->reach.solvable, 0);
  EXPECT_GT(m->reach.deadEnds, 0);
}

TEST(BallMeasuresTest, TooManyPositionsGiveNothing) {
  const BallPosition big = Level("0,4,8;a,b,c,d,e,f,a,b,c,d,e,f,a,b,c,d,e,f,a,b,c,d,e,f");
  EXPECT_FALSE(BallMeasures::Measure(big, {}, 50));
  EXPECT_FALSE(BallMeasures::Measure({0, {}}, {}, 50));
}

}  // namespace
