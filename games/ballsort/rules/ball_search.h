// Internals shared by the ball sort searches: packed positions, the move generator, the lower
// bound and a table of positions. Not for use outside the rules.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "games/ballsort/rules/ball_solver.h"

namespace ballsearch {

inline constexpr int kMaxBottles = 16;
inline constexpr int kMaxCapacity = 8;
inline constexpr int kMaxColors = 15;

// Calls f with std::integral_constant<int, n> for n in 1..kMaxBottles, so loops over the bottles
// of a search have a fixed length.
template <typename F, int... I>
auto WithBottleCountOf(int n, F&& f, std::integer_sequence<int, I...>) {
  decltype(f(std::integral_constant<int, 1>{})) result{};
  // Cast to void: clang warns that the fold's value is unused.
  static_cast<void>(
      ((n == I + 1 ? (result = f(std::integral_constant<int, I + 1>{}), true) : false) || ...));
  return result;
}
template <typename F>
auto WithBottleCount(int n, F&& f) {
  return WithBottleCountOf(n, std::forward<F>(f), std::make_integer_sequence<int, kMaxBottles>{});
}

// A bottle in one word: four bits per slot, slot 0 (the bottom) in the highest bits, 0 for an
// empty slot. Bottom first means a move changes a bottle's low bits, so it keeps its place among
// the sorted bottles of a position but for those that share its lower balls.
using Word = uint32_t;

// Where slot `slot` starts.
inline int Shift(int slot) {
  return 28 - 4 * slot;
}
// Where the top ball starts, 32 for an empty bottle (the bit above the word keeps the count of
// zeros from needing a test for an empty one).
inline int TopShift(Word w) {
  return std::countr_zero(static_cast<uint64_t>(w) | uint64_t{1} << 32) & ~3;
}
inline int Count(Word w) {
  return 8 - (TopShift(w) >> 2);
}
inline int Nibble(Word w, int slot) {
  return static_cast<int>((w >> Shift(slot)) & 15u);
}
inline int Top(Word w) {
  return w ? Nibble(w, Count(w) - 1) : 0;
}
inline Word Pop(Word w) {
  return w & ~(Word{15} << Shift(Count(w) - 1));
}
inline Word Push(Word w, int color) {
  return w | (static_cast<Word>(color) << Shift(Count(w)));
}
// `count` balls of one colour.
inline Word Repeat(int color, int count) {
  return count == 0 ? 0 : static_cast<Word>(color) * (0x11111111u << (4 * (8 - count)));
}

// The positions of one level shape: bottle count, capacity and colours are fixed.
class Space {
 public:
  Space(int capacity, int bottles, int colors);

  int bottles() const { return n_; }
  int capacity() const { return cap_; }
  int colors() const { return colors_; }

  static Word Pack(const std::vector<int>& balls);

  bool Complete(Word w) const { return w == complete_[Nibble(w, 0)] && w != 0; }
  bool Solved(const Word* w) const {
    for (int i = 0; i < n_; ++i) {
      if (w[i] && !Complete(w[i])) return false;
    }
    return true;
  }
  // Bottles are an unordered set: sorting them gives one form for all orders.
  void Canonical(Word* w) const {
    for (int i = 1; i < n_; ++i) {
      Word v = w[i];
      int j = i;
      for (; j > 0 && w[j - 1] < v; --j) w[j] = w[j - 1];
      w[j] = v;
    }
  }
  bool CanMove(const Word* w, int from, int to) const {
    if (from == to || !w[from] || Complete(w[from])) return false;
    if (Count(w[to]) >= cap_) return false;
    return !w[to] || Top(w[to]) == Top(w[from]);
  }
  static void Apply(Word* w, int from, int to) {
    const int color = Top(w[from]);
    w[from] = Pop(w[from]);
    w[to] = Push(w[to], color);
  }
  // Moves every solution from this position needs at least (see the .cpp for why).
  int Bound(const Word* w) const;

 private:
  int n_;
  int cap_;
  int colors_;
  std::array<Word, 16> complete_{};
};

// Order-free hash of a position: a sum over its bottles, so a move updates it in four terms.
inline uint64_t BottleHash(Word w) {
  uint64_t x = (static_cast<uint64_t>(w) + 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 31)) * 0x94D049BB133111EBull;
  return x ^ (x >> 29);
}
inline uint64_t PositionHash(const Word* w, int n) {
  uint64_t h = 0;
  for (int i = 0; i < n; ++i) h += BottleHash(w[i]);
  return h;
}

// A set of canonical positions of N bottles, each with the data a search keeps about it next to
// it, so a lookup that finds a position has that data at hand.
template <int N>
class Table {
 public:
  struct Node {
    std::array<Word, N> w;
    uint32_t parent;
    uint16_t g;
    uint16_t h;
  };

  Table() { Rehash(1 << 12); }

  int64_t size() const { return static_cast<int64_t>(size_); }
  Node& operator[](uint32_t node) { return blocks_[node >> kBlockBits][node & kBlockMask]; }
  const Node& operator[](uint32_t node) const {
    return blocks_[node >> kBlockBits][node & kBlockMask];
  }
  const Word* State(uint32_t node) const { return (*this)[node].w.data(); }
  uint64_t Hash(uint32_t node) const { return hashes_[node]; }

  // The node of a position (with its PositionHash), adding it when new (`added` tells which).
  // Inlined into the search loops, where a call's saved registers cost as much as most probes.
  [[gnu::always_inline]] uint32_t Insert(const Word* w, uint64_t hash, bool& added) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.size() * 2);
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = static_cast<uint32_t>(hash >> 32);
    size_t at = static_cast<size_t>(hash) & mask;
    while (true) {
      const uint64_t slot = slots_[at];
      if (slot == 0) break;
      if (static_cast<uint32_t>(slot >> 32) == tag) {
        const uint32_t node = static_cast<uint32_t>(slot) - 1;
        if (Same(State(node), w)) {
          added = false;
          return node;
        }
      }
      at = (at + 1) & mask;
    }
    const uint32_t node = static_cast<uint32_t>(size_++);
    slots_[at] = (static_cast<uint64_t>(tag) << 32) | (node + 1);
    // Blocks are left uninitialised: a node is filled in as it is added.
    if ((node & kBlockMask) == 0) blocks_.emplace_back(new Node[kBlockMask + 1]);
    Node& fresh = (*this)[node];
    std::memcpy(fresh.w.data(), w, N * sizeof(Word));
    fresh.parent = UINT32_MAX;
    fresh.g = 0;
    fresh.h = 0;
    hashes_.push_back(hash);
    added = true;
    return node;
  }
  uint32_t Insert(const Word* w, bool& added) { return Insert(w, PositionHash(w, N), added); }
  // Asks for the memory a later Insert with this hash reads first: its slot, then (once the slot
  // has arrived) the position it points at.
  void Prefetch(uint64_t hash) const {
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[static_cast<size_t>(hash) & (slots_.size() - 1)]);
#else
    (void)hash;
#endif
  }
  void PrefetchPosition(uint64_t hash) const {
#if defined(__GNUC__)
    const uint64_t slot = slots_[static_cast<size_t>(hash) & (slots_.size() - 1)];
    if (slot != 0 && static_cast<uint32_t>(slot >> 32) == static_cast<uint32_t>(hash >> 32)) {
      __builtin_prefetch(State(static_cast<uint32_t>(slot) - 1));
    }
#else
    (void)hash;
#endif
  }
  // The node of a position already stored, or UINT32_MAX.
  uint32_t Find(const Word* w) const {
    const uint64_t hash = PositionHash(w, N);
    const size_t mask = slots_.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
      const uint64_t slot = slots_[at];
      if (slot == 0) return UINT32_MAX;
      const uint32_t node = static_cast<uint32_t>(slot) - 1;
      if (static_cast<uint32_t>(slot >> 32) == static_cast<uint32_t>(hash >> 32) &&
          Same(State(node), w)) {
        return node;
      }
    }
  }

 private:
  static bool Same(const Word* a, const Word* b) {
    return std::memcmp(a, b, N * sizeof(Word)) == 0;
  }
  void Rehash(size_t count) {
    slots_.assign(count, 0);
    const size_t mask = count - 1;
    for (uint32_t node = 0; node < size_; ++node) {
      const uint64_t hash = hashes_[node];
      size_t at = static_cast<size_t>(hash) & mask;
      while (slots_[at]) at = (at + 1) & mask;
      slots_[at] = (static_cast<uint64_t>(hash >> 32) << 32) | (node + 1);
    }
  }

  // Nodes in blocks that never move, so growing copies nothing and a node stays where it is.
  // Small blocks keep the many small searches of play cheap.
  static constexpr uint32_t kBlockBits = 10;
  static constexpr uint32_t kBlockMask = (1u << kBlockBits) - 1;
  std::vector<std::unique_ptr<Node[]>> blocks_;
  size_t size_ = 0;
  std::vector<uint64_t> hashes_;
  std::vector<uint64_t> slots_;
};

// A position one move away, canonical, with its PositionHash, and the move that made it: the
// parent's bottles `from` and `to` (in the parent's order) became `left` and `grown`.
struct Child {
  std::array<Word, kMaxBottles> w;
  uint64_t hash;
  int from;
  int to;
  Word left;
  Word grown;
};
inline constexpr int kMaxChildren = kMaxBottles * kMaxBottles;

// Fills `out` with the positions one move away from the canonical position `w` of N bottles (its
// PositionHash is `hash`), each with its hash; returns how many. Moves from or to one of several
// equal bottles are listed once.
template <int N>
int Children(const Space& space, const Word* w, uint64_t hash, Child* out) {
  const int cap = space.capacity();
  std::array<int, kMaxBottles> count{};
  std::array<int, kMaxBottles> top{};
  // Targets by top colour: bottles with room showing that colour, and the first empty bottle
  // (equal bottles after the first of a run are skipped as they give the same positions).
  std::array<uint16_t, 16> accepts{};
  uint16_t firstEmpty = 0;
  uint16_t repeats = 0;
  uint16_t sources = 0;
  uint16_t room = 0;
  for (int i = 0; i < N; ++i) {
    const size_t at = static_cast<size_t>(i);
    const uint16_t bit = static_cast<uint16_t>(1u << i);
    const int shift = TopShift(w[i]);
    count[at] = 8 - (shift >> 2);
    if (count[at] < cap) room |= bit;
    if (i > 0 && w[i] == w[i - 1]) {
      repeats |= bit;
    } else if (!w[i]) {
      firstEmpty = bit;
    } else if (!space.Complete(w[i])) {
      top[at] = static_cast<int>((w[i] >> shift) & 15u);
      sources |= bit;
      accepts[static_cast<size_t>(top[at])] |= bit & room;
    }
  }
  // The copy of a bottle with room right after it is a target of that bottle alone.
  const uint16_t beforeCopy = static_cast<uint16_t>(repeats >> 1) & room;
  int children = 0;
  for (; sources; sources &= static_cast<uint16_t>(sources - 1)) {
    const int from = std::countr_zero(sources);
    const size_t at = static_cast<size_t>(from);
    const Word source = w[from];
    const int color = top[at];
    const uint16_t bit = static_cast<uint16_t>(1u << from);
    uint16_t targets = static_cast<uint16_t>(accepts[static_cast<size_t>(color)] | firstEmpty |
                                             (beforeCopy & bit) << 1);
    targets &= static_cast<uint16_t>(~bit);
    // Most bottles have no target: the hashes are worked out only for those that do.
    if (!targets) continue;
    const Word left = source & ~(Word{15} << Shift(count[at] - 1));
    const uint64_t leftHash = hash - BottleHash(source) + BottleHash(left);
    for (; targets; targets &= static_cast<uint16_t>(targets - 1)) {
      const int to = std::countr_zero(targets);
      const Word grown =
          w[to] | (static_cast<Word>(color) << Shift(count[static_cast<size_t>(to)]));
      Child& c = out[children++];
      c.hash = leftHash - BottleHash(w[to]) + BottleHash(grown);
      c.from = from;
      c.to = to;
      c.left = left;
      c.grown = grown;
      // The parent's bottles stay in order (largest first): the source, now smaller, sinks to
      // its place, then the target, now larger, rises to its own.
      Word* o = c.w.data();
      std::memcpy(o, w, N * sizeof(Word));
      int k = from;
      if constexpr (N < kMaxBottles) {
        // A zero past the end stops the source, as no bottle sorts below an empty one.
        o[N] = 0;
        for (; o[k + 1] > left; ++k) o[k] = o[k + 1];
      } else {
        for (; k + 1 < N && o[k + 1] > left; ++k) o[k] = o[k + 1];
      }
      o[k] = left;
      int t = to > from && to <= k ? to - 1 : to;
      for (; t > 0 && o[t - 1] < grown; --t) o[t] = o[t - 1];
      o[t] = grown;
    }
  }
  return children;
}

// The bounds of the positions one move away from one parent. With two spare bottles each is
// worked out from the parent's bound and the two bottles the move changed; otherwise in full.
class ChildBounds {
 public:
  explicit ChildBounds(const Space& space);
  // The position the next children come from, with its bound; it must stay in place while they
  // are asked for.
  void SetParent(const Word* parent, int bound);
  int Of(const Child& child);

 private:
  const Space& space_;
  bool spare_;
  const Word* parent_ = nullptr;
  int bound_ = 0;
  // The parent's bottles by bottom colour, found when first asked for: most children were seen
  // before.
  bool taken_ = false;
  std::array<uint16_t, 16> byBottom_{};
};

// A position prepared for searching: its space and its packed, canonical start.
struct Prepared {
  SolveStatus status = SolveStatus::Solved;  // Invalid or Unsolvable when no search is needed
  Space space{1, 1, 1};
  std::array<Word, kMaxBottles> start{};
};
Prepared Prepare(const BallPosition& position);
// The bottles of a position in their own order, with the colour numbers Prepare gives them.
std::array<Word, kMaxBottles> PackInOrder(const BallPosition& position);

// Turns a chain of canonical positions into the moves of the actual bottles.
std::vector<BallMove> MovesAlong(const BallPosition& position, const Space& space,
                                 const std::vector<std::array<Word, kMaxBottles>>& chain);

}  // namespace ballsearch
