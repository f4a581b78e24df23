// A* for the fewest moves, greedy best-first search for any solution, and the lower bound both
// are guided by.
#include "games/ballsort/rules/ball_solver.h"

#include <cstring>
#include <map>

#include "games/ballsort/rules/ball_search.h"

namespace ballsearch {

Space::Space(int capacity, int bottles, int colors) : n_(bottles), cap_(capacity), colors_(colors) {
  for (int c = 1; c < 16; ++c) complete_[static_cast<size_t>(c)] = Repeat(c, capacity);
}

Word Space::Pack(const std::vector<int>& balls) {
  Word w = 0;
  for (size_t i = 0; i < balls.size(); ++i) {
    w |= static_cast<Word>(balls[i]) << Shift(static_cast<int>(i));
  }
  return w;
}

// The bound: give every colour c a home, the bottle it fills at the end. A ball that never moves
// stays where it is, so the balls that never move are bottom runs of their home's colour; every
// other ball moves at least once. A ball of c that lies in c's home above a ball of another colour
// must leave (to free the ball below) and come back: twice. So a home h costs colour c
//   cost(c, h) = (balls of c outside h's bottom run of c) + (balls of c in h above another colour)
// and no solution makes fewer moves than the sum over colours of their cheapest home. Homes of
// different colours are different bottles, but leaving that out only lowers the sum. A move
// changes the costs of the moved ball's colour only, by at most one, so the bound never falls by
// more than the one move made: A* expands each position at most once.
namespace {

// Balls of colour `color` in slots [from, to) of a bottle.
inline int CountOf(Word w, int color, int from, int to) {
  const Word x = w ^ Repeat(color, 8);  // slots of that colour become 0
  const Word nonzero = (x | x >> 1 | x >> 2 | x >> 3) & 0x11111111u;
  const Word range = Repeat(1, to) & ~Repeat(1, from);
  // One bit per slot, summed into the top four bits by the multiplication.
  const int other = static_cast<int>(((nonzero & range) * 0x11111111u) >> 28);
  return (to - from) - other;
}

// What a bottle's bottom run saves its colour: the run, less the balls of that colour above it.
// With `other` the slots that are empty or of another colour (empty ones count as other, as a
// colour is never 0), that is run - (8 - run - other).
inline int RunSaving(Word word) {
  if (!word) return 0;
  const Word x = word ^ Repeat(Nibble(word, 0), 8);  // slots of the bottom colour become 0
  // One bit per slot that is empty or of another colour.
  const Word differs = (x | x >> 1 | x >> 2 | x >> 3) & 0x11111111u;
  const int run = std::countl_zero(differs) >> 2;  // 8 for a full bottle of one colour
  // The multiplication sums the bits into the top four.
  const int other = static_cast<int>((differs * 0x11111111u) >> 28);
  return 2 * run - 8 + other;
}

// With two bottles more than a colour has balls, some bottles hold no ball of c: every colour has
// a home that costs a full bottle, so only bottom runs can do better.
template <int N>
int SpareBound(const Space& space, const Word* w) {
  std::array<int, 16> gain{};
  for (int i = 0; i < N; ++i) {
    const size_t b = static_cast<size_t>(Nibble(w[i], 0));
    gain[b] = std::max(gain[b], RunSaving(w[i]));
  }
  int total = space.colors() * space.capacity();
  for (int c = 1; c <= space.colors(); ++c) total -= gain[static_cast<size_t>(c)];
  return total;
}

// Few bottles: every bottle's cost for every colour.
template <int N>
int FullBound(const Space& space, const Word* w) {
  const int cap = space.capacity();
  int total = 0;
  for (int c = 1; c <= space.colors(); ++c) {
    int best = 1 << 20;
    for (int i = 0; i < N; ++i) {
      const Word word = w[i];
      const int count = Count(word);
      int cost = cap + CountOf(word, c, 0, count);
      if (word && Nibble(word, 0) == c) {
        const int run = std::min(count, std::countl_zero(word ^ Repeat(c, 8)) / 4);
        cost = cap - run + CountOf(word, c, run, count);
      }
      best = std::min(best, cost);
    }
    total += best;
  }
  return total;
}

template <int N>
int BoundOf(const Space& space, const Word* w) {
  return N - space.capacity() >= 2 ? SpareBound<N>(space, w) : FullBound<N>(space, w);
}

}  // namespace

int Space::Bound(const Word* w) const {
  return WithBottleCount(n_, [&](auto count) { return BoundOf<decltype(count)::value>(*this, w); });
}

ChildBounds::ChildBounds(const Space& space)
    : space_(space), spare_(space.bottles() - space.capacity() >= 2) {}

void ChildBounds::SetParent(const Word* parent, int bound) {
  parent_ = parent;
  bound_ = bound;
  taken_ = false;
}

int ChildBounds::Of(const Child& c) {
  if (!spare_) return space_.Bound(c.w.data());
  if (!taken_) {
    byBottom_.fill(0);
    for (int i = 0; i < space_.bottles(); ++i) {
      byBottom_[static_cast<size_t>(Nibble(parent_[i], 0))] |= static_cast<uint16_t>(1u << i);
    }
    taken_ = true;
  }
  // Only the colours at the bottom of the two changed bottles change their gain: the best
  // saving of a bottle with that bottom colour, or 0.
  const uint16_t changed = static_cast<uint16_t>(1u << c.from | 1u << c.to);
  const int leftSaving = RunSaving(c.left);
  const int grownSaving = RunSaving(c.grown);
  auto fall = [&](int color) {
    int before = 0;
    int after = 0;
    for (uint16_t m = byBottom_[static_cast<size_t>(color)]; m; m &= static_cast<uint16_t>(m - 1)) {
      const int i = std::countr_zero(m);
      const int saving = RunSaving(parent_[i]);
      before = std::max(before, saving);
      if (!(changed >> i & 1)) after = std::max(after, saving);
    }
    if (c.left && Nibble(c.left, 0) == color) after = std::max(after, leftSaving);
    if (Nibble(c.grown, 0) == color) after = std::max(after, grownSaving);
    return before - after;
  };
  const int from = Nibble(parent_[c.from], 0);
  const int to = Nibble(c.grown, 0);
  int total = bound_ + fall(from);
  if (to != from) total += fall(to);
  return total;
}

namespace {

// Colours renumbered 1..k in order of first appearance.
std::map<int, int> NumberColors(const BallPosition& position) {
  std::map<int, int> number;
  for (const auto& bottle : position.bottles) {
    for (int c : bottle) number.emplace(c, static_cast<int>(number.size()) + 1);
  }
  return number;
}

std::array<Word, kMaxBottles> PackBottles(const BallPosition& position,
                                          const std::map<int, int>& number) {
  std::array<Word, kMaxBottles> w{};
  for (size_t i = 0; i < position.bottles.size(); ++i) {
    std::vector<int> balls;
    for (int c : position.bottles[i]) balls.push_back(number.at(c));
    w[i] = Space::Pack(balls);
  }
  return w;
}

}  // namespace

Prepared Prepare(const BallPosition& position) {
  Prepared prepared;
  if (!position.Check().empty()) {
    prepared.status = SolveStatus::Invalid;
    return prepared;
  }
  const std::map<int, int> number = NumberColors(position);
  std::map<int, int> count;
  for (const auto& bottle : position.bottles) {
    for (int c : bottle) ++count[c];
  }
  // A colour with more or fewer balls than a bottle holds can never fill one.
  for (auto [c, k] : count) {
    if (k != position.capacity) prepared.status = SolveStatus::Unsolvable;
  }
  prepared.space = Space(position.capacity, static_cast<int>(position.bottles.size()),
                         static_cast<int>(number.size()));
  prepared.start = PackBottles(position, number);
  prepared.space.Canonical(prepared.start.data());
  return prepared;
}

std::array<Word, kMaxBottles> PackInOrder(const BallPosition& position) {
  return PackBottles(position, NumberColors(position));
}

std::vector<BallMove> MovesAlong(const BallPosition& position, const Space& space,
                                 const std::vector<std::array<Word, kMaxBottles>>& chain) {
  // The actual bottles keep their order; each step is the move whose sorted result is the next
  // position of the chain.
  std::array<Word, kMaxBottles> w = PackInOrder(position);
  const int n = space.bottles();
  std::vector<BallMove> moves;
  for (size_t step = 1; step < chain.size(); ++step) {
    bool matched = false;
    for (int from = 0; from < n && !matched; ++from) {
      for (int to = 0; to < n && !matched; ++to) {
        if (!space.CanMove(w.data(), from, to)) continue;
        std::array<Word, kMaxBottles> next = w;
        Space::Apply(next.data(), from, to);
        std::array<Word, kMaxBottles> sorted = next;
        space.Canonical(sorted.data());
        if (std::equal(sorted.begin(), sorted.begin() + n, chain[step].begin())) {
          moves.push_back({from, to});
          w = next;
          matched = true;
        }
      }
    }
    if (!matched) return {};
  }
  return moves;
}

}  // namespace ballsearch

using namespace ballsearch;

namespace {

// Buckets of nodes by priority, popped lowest first and last in first out within a bucket.
class BucketQueue {
 public:
  void Push(size_t key, uint32_t node, uint16_t g) {
    if (key >= buckets_.size()) buckets_.resize(key + 1);
    buckets_[key].push_back({node, g});
    cursor_ = std::min(cursor_, key);
    ++size_;
  }
  bool Pop(uint32_t& node, uint16_t& g) {
    if (size_ == 0) return false;
    while (buckets_[cursor_].empty()) ++cursor_;
    auto [n, gg] = buckets_[cursor_].back();
    buckets_[cursor_].pop_back();
    --size_;
    node = n;
    g = gg;
    return true;
  }

 private:
  struct Entry {
    uint32_t node;
    uint16_t g;
  };
  std::vector<std::vector<Entry>> buckets_;
  size_t cursor_ = 0;
  size_t size_ = 0;
};

template <int N>
SolveResult Finish(const BallPosition& position, const Space& space, const Table<N>& table,
                   uint32_t goal, SolveResult result) {
  std::vector<std::array<Word, kMaxBottles>> chain;
  for (uint32_t node = goal; node != UINT32_MAX; node = table[node].parent) {
    std::array<Word, kMaxBottles> w{};
    std::copy(table.State(node), table.State(node) + space.bottles(), w.begin());
    chain.push_back(w);
  }
  std::reverse(chain.begin(), chain.end());
  result.moves = MovesAlong(position, space, chain);
  result.status = SolveStatus::Solved;
  result.positions = table.size();
  return result;
}

enum class Mode { Optimal, Greedy };

template <int N>
SolveResult SearchOf(const BallPosition& position, const Prepared& prepared, SolveLimits limits,
                     Mode mode) {
  SolveResult result;
  const Space& space = prepared.space;
  constexpr size_t kStride = 512;
  Table<N> table;
  BucketQueue open;
  bool added = false;
  const uint32_t root = table.Insert(prepared.start.data(), added);
  if (space.Solved(prepared.start.data())) return Finish(position, space, table, root, result);
  table[root].h = static_cast<uint16_t>(BoundOf<N>(space, prepared.start.data()));
  auto key = [&](int g, int h) {
    return mode == Mode::Optimal ? static_cast<size_t>(g + h) * kStride + static_cast<size_t>(h)
                                 : static_cast<size_t>(h);
  };
  open.Push(key(0, table[root].h), root, 0);
  uint32_t node = 0;
  uint16_t g = 0;
  std::array<Child, kMaxChildren> batch;
  ChildBounds bounds(space);
  while (open.Pop(node, g)) {
    if (table[node].g < g) continue;  // reached again by a shorter way since it was queued
    // The bound is 0 exactly when every colour fills a bottle.
    if (mode == Mode::Optimal && table[node].h == 0) {
      return Finish(position, space, table, node, result);
    }
    ++result.expanded;
    const uint16_t ng = static_cast<uint16_t>(g + 1);
    // A copy: inserting may move the table's positions.
    std::array<Word, N> at;
    std::memcpy(at.data(), table.State(node), N * sizeof(Word));
    const int children = Children<N>(space, at.data(), table.Hash(node), batch.data());
    bounds.SetParent(at.data(), table[node].h);
    for (int k = 0; k < children; ++k) table.Prefetch(batch[static_cast<size_t>(k)].hash);
    for (int k = 0; k < children; ++k) table.PrefetchPosition(batch[static_cast<size_t>(k)].hash);
    uint32_t goal = UINT32_MAX;
    for (int k = 0; k < children; ++k) {
      const Child& c = batch[static_cast<size_t>(k)];
      const uint32_t next = table.Insert(c.w.data(), c.hash, added);
      auto& entry = table[next];
      if (added) {
        entry.h = static_cast<uint16_t>(bounds.Of(c));
      } else if (mode == Mode::Greedy || entry.g <= ng) {
        continue;
      }
      entry.g = ng;
      entry.parent = node;
      if (mode == Mode::Greedy && space.Solved(c.w.data())) {
        goal = next;
        break;
      }
      open.Push(key(ng, entry.h), next, ng);
    }
    if (goal != UINT32_MAX) return Finish(position, space, table, goal, result);
    if (table.size() > limits.maxPositions ||
        (limits.stop && limits.stop->load(std::memory_order_relaxed))) {
      result.status = SolveStatus::Unknown;
      result.positions = table.size();
      return result;
    }
  }
  result.status = SolveStatus::Unsolvable;
  result.positions = table.size();
  return result;
}

SolveResult Search(const BallPosition& position, SolveLimits limits, Mode mode) {
  Prepared prepared = Prepare(position);
  if (prepared.status != SolveStatus::Solved) {
    SolveResult result;
    result.status = prepared.status;
    return result;
  }
  return WithBottleCount(prepared.space.bottles(), [&](auto count) {
    return SearchOf<decltype(count)::value>(position, prepared, limits, mode);
  });
}

}  // namespace

BallPosition BallPosition::FromLevel(const SortLevelInfo& level) {
  BallPosition position;
  position.capacity = level.capacity;
  for (int b = 0; b < level.bottleCount; ++b) position.bottles.push_back(level.Bottle(b));
  return position;
}

std::string BallPosition::Check() const {
  if (capacity < 1 || capacity > kMaxCapacity) return "capacity must be 1 to 8";
  if (bottles.empty() || bottles.size() > kMaxBottles) return "there must be 1 to 16 bottles";
  for (const auto& bottle : bottles) {
    if (static_cast<int>(bottle.size()) > capacity) return "a bottle holds too many balls";
    for (int c : bottle) {
      if (c < 1 || c > kMaxColors) return "colours must be 1 to 15";
    }
  }
  return {};
}

bool BallPosition::IsSolved() const {
  for (const auto& bottle : bottles) {
    if (bottle.empty()) continue;
    if (static_cast<int>(bottle.size()) != capacity) return false;
    if (std::any_of(bottle.begin(), bottle.end(), [&](int c) { return c != bottle.front(); })) {
      return false;
    }
  }
  return true;
}

bool BallPosition::CanMove(BallMove move) const {
  const int n = static_cast<int>(bottles.size());
  if (move.from < 0 || move.from >= n || move.to < 0 || move.to >= n || move.from == move.to) {
    return false;
  }
  const auto& source = bottles[static_cast<size_t>(move.from)];
  const auto& target = bottles[static_cast<size_t>(move.to)];
  if (source.empty() || static_cast<int>(target.size()) >= capacity) return false;
  const bool complete =
      static_cast<int>(source.size()) == capacity &&
      std::all_of(source.begin(), source.end(), [&](int c) { return c == source.front(); });
  return !complete && (target.empty() || target.back() == source.back());
}

std::vector<BallMove> BallPosition::LegalMoves() const {
  std::vector<BallMove> moves;
  const int n = static_cast<int>(bottles.size());
  for (int from = 0; from < n; ++from) {
    for (int to = 0; to < n; ++to) {
      if (CanMove({from, to})) moves.push_back({from, to});
    }
  }
  return moves;
}

BallPosition BallPosition::After(BallMove move) const {
  BallPosition next = *this;
  auto& source = next.bottles[static_cast<size_t>(move.from)];
  next.bottles[static_cast<size_t>(move.to)].push_back(source.back());
  source.pop_back();
  return next;
}

SolveResult BallSolver::Optimal(const BallPosition& position, SolveLimits limits) {
  return Search(position, limits, Mode::Optimal);
}

SolveResult BallSolver::AnySolution(const BallPosition& position, SolveLimits limits) {
  return Search(position, limits, Mode::Greedy);
}

int BallSolver::LowerBound(const BallPosition& position) {
  Prepared prepared = Prepare(position);
  if (prepared.status != SolveStatus::Solved) return 0;
  return prepared.space.Bound(prepared.start.data());
}
