// A* for the fewest moves, greedy best-first search for any solution, and the lower bound both
// are guided by.
#include "games/ballsort/rules/ball_solver.h"

#include <map>

#include "games/ballsort/rules/ball_search.h"

namespace ballsearch {

Space::Space(int capacity, int bottles, int colors) : n_(bottles), cap_(capacity), colors_(colors) {
  for (int c = 1; c < 16; ++c) complete_[static_cast<size_t>(c)] = Repeat(c, capacity);
}

Word Space::Pack(const std::vector<int>& balls) {
  Word w = 0;
  for (size_t i = 0; i < balls.size(); ++i) w |= static_cast<Word>(balls[i]) << (4 * i);
  return w;
}

std::vector<int> Space::Unpack(Word w) {
  std::vector<int> balls;
  for (int i = 0; i < Count(w); ++i) balls.push_back(Nibble(w, i));
  return balls;
}

// The bound adds three counts, each a number of moves no solution avoids.
//
// Give every colour c a home: the bottle it fills at the end. A ball never moved stays where it
// is, so the balls that never move are bottom runs of their home's colour; each other ball moves
// at least once. A ball of colour c lying in c's home above a ball of another colour must leave
// (to free the ball below) and come back: twice. So home h costs colour c
//   cost(c, h) = (balls of c outside h's bottom run of c) + (balls of c in h above another colour)
// and the cheapest home gives the first two counts.
//
// Third count: say ball y of colour d lies in the home of c, and ball z of colour c lies in the
// home of d. If each moved only once, y would land in d's home after z left it, and z in c's home
// after y left it: impossible. So one of them moves twice. Any chain of such homes that closes on
// itself (c, d, e, ... c) costs one more move, and closed chains made of different balls add up.
//
// Homes are not known, only the cheapest: a colour whose next best home costs `slack` more is
// let into at most `slack` chains, so a solution that puts it elsewhere pays at least as much as
// the chains through it it breaks.
int Space::Bound(const Word* w) const {
  std::array<uint8_t, kMaxBottles> bottom{};
  std::array<uint8_t, kMaxBottles> run{};
  std::array<std::array<uint8_t, 16>, kMaxBottles> above{};
  for (int i = 0; i < n_; ++i) {
    const Word word = w[i];
    if (!word) continue;
    const int count = Count(word);
    const int b = Nibble(word, 0);
    int r = 1;
    while (r < count && Nibble(word, r) == b) ++r;
    bottom[static_cast<size_t>(i)] = static_cast<uint8_t>(b);
    run[static_cast<size_t>(i)] = static_cast<uint8_t>(r);
    for (int p = r; p < count; ++p) ++above[static_cast<size_t>(i)][static_cast<size_t>(Nibble(word, p))];
  }
  int total = 0;
  // Per colour: the bottles where a home costs least, and how much more any other home costs.
  std::array<uint16_t, 16> homes{};
  std::array<int, 16> slack{};
  for (int c = 1; c <= colors_; ++c) {
    std::array<int, kMaxBottles> cost{};
    int best = 1 << 20;
    for (int i = 0; i < n_; ++i) {
      const int extra = above[static_cast<size_t>(i)][static_cast<size_t>(c)];
      cost[static_cast<size_t>(i)] = bottom[static_cast<size_t>(i)] == c
                                         ? cap_ - run[static_cast<size_t>(i)] + extra
                                         : cap_ + extra;
      best = std::min(best, cost[static_cast<size_t>(i)]);
    }
    int other = 1 << 20;
    for (int i = 0; i < n_; ++i) {
      if (cost[static_cast<size_t>(i)] == best) {
        homes[static_cast<size_t>(c)] |= static_cast<uint16_t>(1u << i);
      } else {
        other = std::min(other, cost[static_cast<size_t>(i)]);
      }
    }
    total += best;
    slack[static_cast<size_t>(c)] = std::min(other - best, 64);
  }
  // Chains between homes: arc c -> d for each ball of d that lies in whichever of c's cheapest
  // homes holds the fewest.
  std::array<std::array<int, 16>, 16> arc{};
  std::array<uint16_t, 16> out{};
  for (int c = 1; c <= colors_; ++c) {
    for (int d = 1; d <= colors_; ++d) {
      if (d == c) continue;
      int fewest = 1 << 20;
      for (uint16_t m = homes[static_cast<size_t>(c)]; m && fewest > 0; m &= static_cast<uint16_t>(m - 1)) {
        const size_t h = static_cast<size_t>(std::countr_zero(m));
        int foreign = above[h][static_cast<size_t>(d)];
        if (bottom[h] == d) foreign += run[h];
        fewest = std::min(fewest, foreign);
      }
      if (fewest > 0) {
        arc[static_cast<size_t>(c)][static_cast<size_t>(d)] = fewest;
        out[static_cast<size_t>(c)] |= static_cast<uint16_t>(1u << d);
      }
    }
  }
  for (int c = 1; c <= colors_; ++c) {
    if (slack[static_cast<size_t>(c)] == 0) continue;
  }
  int chains = 0;
  auto take = [&](int c, int d) {
    if (--arc[static_cast<size_t>(c)][static_cast<size_t>(d)] == 0) {
      out[static_cast<size_t>(c)] &= static_cast<uint16_t>(~(1u << d));
    }
  };
  auto useNode = [&](int c) {
    if (--slack[static_cast<size_t>(c)] == 0) {
      for (int x = 1; x <= colors_; ++x) out[static_cast<size_t>(x)] &= static_cast<uint16_t>(~(1u << c));
      out[static_cast<size_t>(c)] = 0;
    }
  };
  // Shortest chains first: pairs, then triples, then longer ones found by breadth-first search.
  for (int c = 1; c <= colors_; ++c) {
    for (int d = c + 1; d <= colors_; ++d) {
      while ((out[static_cast<size_t>(c)] >> d & 1) && (out[static_cast<size_t>(d)] >> c & 1)) {
        take(c, d);
        take(d, c);
        useNode(c);
        useNode(d);
        ++chains;
      }
    }
  }
  for (int c = 1; c <= colors_; ++c) {
    bool found = true;
    while (found && out[static_cast<size_t>(c)]) {
      found = false;
      // Breadth-first from c over the remaining arcs, back to c.
      std::array<int8_t, 16> prev{};
      prev.fill(-1);
      uint16_t seen = static_cast<uint16_t>(1u << c);
      std::array<int, 16> queue{};
      int head = 0;
      int tail = 0;
      queue[static_cast<size_t>(tail++)] = c;
      int last = -1;
      while (head < tail && last < 0) {
        const int x = queue[static_cast<size_t>(head++)];
        if (x != c && (out[static_cast<size_t>(x)] >> c & 1)) {
          last = x;
          break;
        }
        uint16_t next = out[static_cast<size_t>(x)] & static_cast<uint16_t>(~seen);
        while (next) {
          const int y = std::countr_zero(next);
          next &= static_cast<uint16_t>(next - 1);
          seen |= static_cast<uint16_t>(1u << y);
          prev[static_cast<size_t>(y)] = static_cast<int8_t>(x);
          queue[static_cast<size_t>(tail++)] = y;
        }
      }
      if (last < 0) break;
      found = true;
      take(last, c);
      for (int y = last; y != c; y = prev[static_cast<size_t>(y)]) {
        take(prev[static_cast<size_t>(y)], y);
        useNode(y);
      }
      useNode(c);
      ++chains;
    }
  }
  return total + chains;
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

std::vector<BallMove> MovesAlong(const BallPosition& position, const Space& space,
                                 const std::vector<std::array<Word, kMaxBottles>>& chain) {
  // The actual bottles keep their order; each step is the move whose sorted result is the next
  // position of the chain.
  std::array<Word, kMaxBottles> w = PackBottles(position, NumberColors(position));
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

SolveResult Finish(const BallPosition& position, const Space& space, const Table& table,
                   uint32_t goal, SolveResult result) {
  std::vector<std::array<Word, kMaxBottles>> chain;
  for (uint32_t node = goal; node != UINT32_MAX; node = table.parent_[node]) {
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

SolveResult Search(const BallPosition& position, SolveLimits limits, Mode mode) {
  Prepared prepared = Prepare(position);
  SolveResult result;
  if (prepared.status != SolveStatus::Solved) {
    result.status = prepared.status;
    return result;
  }
  const Space& space = prepared.space;
  const int n = space.bottles();
  constexpr size_t kStride = 512;
  Table table(n);
  BucketQueue open;
  bool added = false;
  const uint32_t root = table.Insert(prepared.start.data(), added);
  table.h_[root] = static_cast<uint16_t>(space.Bound(prepared.start.data()));
  if (space.Solved(prepared.start.data())) return Finish(position, space, table, root, result);
  auto key = [&](int g, int h) {
    return mode == Mode::Optimal ? static_cast<size_t>(g + h) * kStride + static_cast<size_t>(h)
                                 : static_cast<size_t>(h);
  };
  open.Push(key(0, table.h_[root]), root, 0);
  uint32_t node = 0;
  uint16_t g = 0;
  std::array<Word, kMaxBottles> w{};
  std::array<Word, kMaxBottles> child{};
  while (open.Pop(node, g)) {
    if (table.g_[node] < g) continue;  // reached again by a shorter way since it was queued
    if (mode == Mode::Optimal && space.Solved(table.State(node))) {
      return Finish(position, space, table, node, result);
    }
    ++result.expanded;
    std::copy(table.State(node), table.State(node) + n, w.begin());
    const int parentF = g + table.h_[node];
    uint32_t goal = UINT32_MAX;
    space.ForEachMove(w.data(), [&](int from, int to) {
      if (goal != UINT32_MAX) return;
      child = w;
      Space::Apply(child.data(), from, to);
      space.Canonical(child.data());
      const uint32_t next = table.Insert(child.data(), added);
      const uint16_t ng = static_cast<uint16_t>(g + 1);
      if (added) {
        int h = space.Bound(child.data());
        // Path-max keeps f from falling along a path, as an inconsistent bound may make it.
        if (mode == Mode::Optimal) h = std::max(h, parentF - ng);
        table.h_[next] = static_cast<uint16_t>(h);
      } else if (mode == Mode::Greedy || table.g_[next] <= ng) {
        return;
      }
      table.g_[next] = ng;
      table.parent_[next] = node;
      if (mode == Mode::Greedy && space.Solved(child.data())) {
        goal = next;
        return;
      }
      open.Push(key(ng, table.h_[next]), next, ng);
    });
    if (goal != UINT32_MAX) return Finish(position, space, table, goal, result);
    if (table.size() > limits.maxPositions) {
      result.status = SolveStatus::Unknown;
      result.positions = table.size();
      return result;
    }
  }
  result.status = SolveStatus::Unsolvable;
  result.positions = table.size();
  return result;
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
