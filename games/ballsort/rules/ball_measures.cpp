// The reachable graph of a level, explored breadth first, with solvability propagated back from
// the sorted positions.
#include "games/ballsort/rules/ball_measures.h"

#include "games/ballsort/rules/ball_search.h"

using namespace ballsearch;

namespace {

// Numbers the positions reachable from the start in the order a breadth-first search finds them,
// and keeps the arcs between them in flat index arrays. The arcs are then reversed and followed
// back from the sorted positions to mark those that can still be solved. The solution is walked
// last, because counting traps needs these marks. Measure prepares the level and picks the
// MeasureOf instance for its bottle count.
template <int N>
std::optional<LevelMeasures> MeasureOf(const BallPosition& position, const Prepared& prepared,
                                       const std::vector<BallMove>& solution,
                                       int64_t maxPositions) {
  const Space& space = prepared.space;
  Table<N> table;
  bool added = false;
  table.Insert(prepared.start.data(), added);
  // Successor lists, node by node (nodes are numbered in the order they were found).
  std::vector<uint32_t> first{0};
  std::vector<uint32_t> next;
  std::array<Child, kMaxChildren> batch;
  // The table doubles as the search queue: inserts in the body raise its size, so the loop ends
  // once no position adds a new one.
  for (uint32_t node = 0; node < table.size(); ++node) {
    const int children = Children<N>(space, table.State(node), table.Hash(node), batch.data());
    for (int k = 0; k < children; ++k) table.Prefetch(batch[static_cast<size_t>(k)].hash);
    for (int k = 0; k < children; ++k) {
      const Child& c = batch[static_cast<size_t>(k)];
      next.push_back(table.Insert(c.w.data(), c.hash, added));
    }
    first.push_back(static_cast<uint32_t>(next.size()));
    // Tested after a node's whole batch, so the table can pass the limit by a few positions before
    // the search gives up.
    if (table.size() > maxPositions) return std::nullopt;
  }
  const uint32_t count = static_cast<uint32_t>(table.size());
  // Backwards from the sorted positions over reversed arcs.
  std::vector<uint32_t> revFirst(count + 1, 0);
  // Counting sort by target: with 3 nodes and arcs to 1, 1 and 2 the counts 0, 0, 2, 1 sum to 0,
  // 0, 2, 3, so node 1's sources fill rev[0] and rev[1], node 2's rev[2].
  for (uint32_t to : next) ++revFirst[to + 1];
  for (uint32_t i = 0; i < count; ++i) revFirst[i + 1] += revFirst[i];
  std::vector<uint32_t> rev(next.size());
  {
    // A moving copy of the start offsets; revFirst itself must stay intact for the backward
    // search.
    std::vector<uint32_t> fill(revFirst.begin(), revFirst.end() - 1);
    for (uint32_t from = 0; from < count; ++from) {
      for (uint32_t k = first[from]; k < first[from + 1]; ++k) rev[fill[next[k]]++] = from;
    }
  }
  std::vector<uint8_t> solvable(count, 0);
  std::vector<uint32_t> queue;
  LevelMeasures measures;
  for (uint32_t i = 0; i < count; ++i) {
    if (space.Solved(table.State(i))) {
      solvable[i] = 1;
      queue.push_back(i);
    } else if (first[i] == first[i + 1]) {
      ++measures.reach.deadEnds;
    }
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t to = queue[head];
    for (uint32_t k = revFirst[to]; k < revFirst[to + 1]; ++k) {
      if (!solvable[rev[k]]) {
        solvable[rev[k]] = 1;
        queue.push_back(rev[k]);
      }
    }
  }
  measures.reach.reachable = count;
  // Positions are marked when queued, so each is in the queue once and its length is the count.
  measures.reach.solvable = static_cast<int64_t>(queue.size());
  // Walk the solution; at each position count the distinct moves and those that trap.
  std::array<Word, kMaxBottles> at = PackInOrder(position);
  for (const BallMove& move : solution) {
    if (move.from < 0 || move.from >= N || move.to < 0 || move.to >= N ||
        !space.CanMove(at.data(), move.from, move.to)) {
      break;
    }
    // The moves name bottles by their place in the level, so `at` keeps that order and only a copy
    // is made canonical for the lookup.
    std::array<Word, kMaxBottles> sorted = at;
    space.Canonical(sorted.data());
    const uint32_t node = table.Find(sorted.data());
    if (node == UINT32_MAX) break;
    for (uint32_t k = first[node]; k < first[node + 1]; ++k) {
      ++measures.trap.choices;
      if (!solvable[next[k]]) ++measures.trap.traps;
    }
    Space::Apply(at.data(), move.from, move.to);
  }
  return measures;
}

}  // namespace

std::optional<LevelMeasures> BallMeasures::Measure(const BallPosition& position,
                                                   const std::vector<BallMove>& solution,
                                                   int64_t maxPositions) {
  Prepared prepared = Prepare(position);
  if (prepared.status == SolveStatus::Invalid) return std::nullopt;
  return WithBottleCount(prepared.space.bottles(), [&](auto n) {
    return MeasureOf<decltype(n)::value>(position, prepared, solution, maxPositions);
  });
}
