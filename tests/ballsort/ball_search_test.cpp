// The searches' move generator and child bounds, checked against plain moves on the bottles and
// the bound worked out in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "games/ballsort/rules/ball_search.h"

namespace {

using namespace ballsearch;
using PackedBottles = std::array<Word, kMaxBottles>;

// A random position of a shape after a random walk, so it has empty, equal and complete bottles.
BallPosition Walked(std::mt19937& random, int capacity, int colors, int spare, int steps) {
  BallPosition p{capacity, {}};
  std::vector<int> balls;
  for (int c = 1; c <= colors; ++c) balls.insert(balls.end(), static_cast<size_t>(capacity), c);
  std::shuffle(balls.begin(), balls.end(), random);
  p.bottles.resize(static_cast<size_t>(colors + spare));
  for (size_t i = 0; i < balls.size(); ++i)
    p.bottles[i / static_cast<size_t>(capacity)].push_back(balls[i]);
  for (int step = 0; step < steps; ++step) {
    const std::vector<BallMove> moves = p.LegalMoves();
    if (moves.empty()) break;
    p = p.After(moves[random() % moves.size()]);
  }
  return p;
}

template <int N>
void CheckChildren(const Prepared& prepared) {
  const Space& space = prepared.space;
  const Word* w = prepared.start.data();
  // Every distinct position one legal move away, sorted as the searches keep them.
  std::set<std::vector<Word>> expected;
  for (int from = 0; from < N; ++from) {
    for (int to = 0; to < N; ++to) {
      if (!space.CanMove(w, from, to)) continue;
      PackedBottles next = prepared.start;
      Space::Apply(next.data(), from, to);
      space.Canonical(next.data());
      expected.insert(std::vector<Word>(next.begin(), next.begin() + N));
    }
  }
  std::array<Child, kMaxChildren> batch;
  const int children = Children<N>(space, w, PositionHash(w, N), batch.data());
  ChildBounds bounds(space);
  bounds.SetParent(w, space.Bound(w));
  std::set<std::vector<Word>> found;
  for (int k = 0; k < children; ++k) {
    const Child& c = batch[static_cast<size_t>(k)];
    found.insert(std::vector<Word>(c.w.begin(), c.w.begin() + N));
    EXPECT_EQ(c.hash, PositionHash(c.w.data(), N));
    EXPECT_EQ(bounds.Of(c), space.Bound(c.w.data()));
  }
  EXPECT_EQ(found, expected);
}

TEST(BallSearchTest, ChildrenAreTheDistinctMovesWithTheirHashesAndBounds) {
  std::mt19937 random(7);
  const struct {
    int capacity, colors, spare;
  } shapes[] = {{4, 6, 2}, {7, 11, 2}, {3, 4, 3}, {4, 5, 1}, {2, 3, 1}, {8, 12, 2}, {5, 3, 2}};
  for (const auto& shape : shapes) {
    for (int round = 0; round < 40; ++round) {
      const BallPosition position =
          Walked(random, shape.capacity, shape.colors, shape.spare, round * 3);
      const Prepared prepared = Prepare(position);
      ASSERT_EQ(prepared.status, SolveStatus::Solved);
      WithBottleCount(prepared.space.bottles(), [&](auto n) {
        CheckChildren<decltype(n)::value>(prepared);
        return 0;
      });
    }
  }
}

}  // namespace
