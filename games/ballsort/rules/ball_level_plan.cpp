// Level shapes by range, hand-made levels, seeded fills and level identity.
#include "games/ballsort/rules/ball_level_plan.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// Decides what a level looks like from its number alone, and compares levels regardless of bottle
// order and colour names. ShapeOf is the base: it answers special levels from a switch and the
// others from a table of ranges, and both the challenge test and the random fill build on it.
// RandomFill mixes seed, level and attempt into one generator state and shuffles the balls with
// it. Signature gives a cheap key for a position, and SameLevel settles equal keys by trying
// colour renamings.
struct Range {
  int last;                       // last level of the range
  std::vector<LevelShape> cycle;  // shapes taken in turn
};

constexpr LevelShape Shape(int capacity, int colors, int spare = 2) {
  return {capacity, colors + spare, colors};
}

// The entries must stay in ascending order of their last level: ShapeOf takes the first that fits
// and starts the next range one level after it.
const std::vector<Range>& Ranges() {
  static const std::vector<Range> ranges = {
      {20, {Shape(4, 6), Shape(4, 6), Shape(5, 5)}},
      {35, {Shape(4, 6), Shape(5, 5), Shape(4, 7)}},
      {50, {Shape(4, 7), Shape(5, 5), Shape(4, 6), Shape(4, 7)}},
      {100, {Shape(4, 7), Shape(5, 6), Shape(4, 8)}},
      {150, {Shape(4, 8), Shape(5, 6), Shape(4, 9)}},
      {225, {Shape(4, 9), Shape(5, 8), Shape(4, 9), Shape(4, 10)}},
      {300, {Shape(4, 10), Shape(5, 8), Shape(4, 9)}},
      {400, {Shape(4, 11), Shape(5, 10), Shape(4, 11)}},
      {500, {Shape(4, 11), Shape(5, 10)}},
      {1000, {Shape(5, 10), Shape(4, 11), Shape(5, 11)}},
      {2000, {Shape(5, 11), Shape(6, 10)}},
      {3000, {Shape(6, 10), Shape(6, 11)}},
      {4500, {Shape(6, 11), Shape(7, 10)}},
      {7000, {Shape(7, 10), Shape(7, 11)}},
  };
  return ranges;
}

// splitmix64: a fixed generator, so fills do not depend on the standard library.
uint64_t Mix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A uniform number below `bound`, by rejection so no value is favoured.
uint64_t Below(uint64_t& state, uint64_t bound) {
  // The limit is a multiple of the bound, so the accepted numbers cover each remainder equally
  // often. For bound 10 the six highest 64-bit values are drawn again. The bound must not be 0.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t x = 0;
  do {
    x = Mix(state);
  } while (x >= limit);
  return x % bound;
}

// Each bottle with its colours renamed in order of first appearance: "abac" for red, blue, red,
// green.
std::string Pattern(const std::vector<int>& bottle) {
  std::map<int, char> name;
  std::string text;
  for (int c : bottle) {
    // The map's size is read before the insertion, so the first colour becomes 'a'. A colour
    // already named keeps its letter, because emplace does not overwrite.
    auto [it, added] = name.emplace(c, static_cast<char>('a' + name.size()));
    text += it->second;
  }
  return text;
}

std::vector<std::vector<int>> SortedBottles(std::vector<std::vector<int>> bottles) {
  std::sort(bottles.begin(), bottles.end());
  return bottles;
}

}  // namespace

LevelShape BallLevelPlan::ShapeOf(int level) {
  switch (level) {
    case 1:
      return {4, 2, 1};
    case 2:
      return {4, 3, 2};
    case 3:
    case 4:
      return Shape(4, 3);
    case 5:
    case 6:
      return Shape(4, 4);
    case 7:
    case 8:
      return Shape(4, 5);
    case 15:
      return Shape(4, 4, 1);
    case 20:
      return Shape(4, 5, 1);
    case 75:
      return Shape(4, 6, 1);
    default:
      break;
  }
  // The switch has answered levels 1 to 8, so the first range starts at 9. Level 100 falls in the
  // range from 51: (100 - 51) % 3 is 1, which picks Shape(5, 6), or 8 bottles. Special levels
  // still use up their turn in the cycle. A level past the last range gets that range's final
  // shape.
  int first = 9;
  for (const Range& range : Ranges()) {
    if (level <= range.last) {
      return range.cycle[static_cast<size_t>(level - first) % range.cycle.size()];
    }
    first = range.last + 1;
  }
  return Ranges().back().cycle.back();
}

// True for levels 1, 2, 15, 20 and 75, whose shapes have one spare bottle.
bool BallLevelPlan::IsChallenge(int level) {
  return ShapeOf(level).Spare() < 2;
}

const std::vector<BallLevelPlan::Stage>& BallLevelPlan::Stages() {
  static const std::vector<Stage> stages = {{1, 8},       {9, 50},     {51, 150},    {151, 300},
                                            {301, 500},   {501, 1000}, {1001, 2000}, {2001, 3000},
                                            {3001, 4500}, {4501, 7000}};
  return stages;
}

BallLevelPlan::Stage BallLevelPlan::StageOf(int level) {
  for (const Stage& stage : Stages()) {
    if (level <= stage.last) return stage;
  }
  return Stages().back();
}

std::optional<std::string_view> BallLevelPlan::FixedLevel(int level) {
  // The numbers before the semicolon are level, capacity and bottle count, and must agree with
  // ShapeOf: "2,4,3" goes with {4, 3, 2}.
  switch (level) {
    case 1:
      return "1,4,2;a,a,a,-1,a,-1,-1,-1";
    // Two colours, each half on top of the other: the colour rule in six moves.
    case 2:
      return "2,4,3;a,a,b,b,b,b,a,a";
    case 3:
      return "3,4,5;a,c,a,b,a,b,c,b,c,c,b,a";
    case 15:
      return "15,4,5;c,c,d,d,a,a,b,d,b,c,b,d,a,a,c,b";
    default:
      return std::nullopt;
  }
}

BallPosition BallLevelPlan::RandomFill(uint64_t seed, int level, int attempt) {
  const LevelShape shape = ShapeOf(level);
  uint64_t state = seed;
  // Mix advances the state while the right side is evaluated, and since C++17 that happens before
  // ^= reads the left side, so the result is well defined. Changing these steps changes the fill
  // of every seed.
  state ^= Mix(state) + static_cast<uint64_t>(level) * 0x100000001B3ull;
  state ^= Mix(state) + static_cast<uint64_t>(attempt) * 0xC2B2AE3D27D4EB4Full;
  std::vector<int> balls;
  for (int c = 1; c <= shape.colors; ++c) balls.insert(balls.end(), shape.capacity, c);
  // Fisher-Yates from the back: position i - 1 swaps with one of 0 to i - 1, itself included,
  // which makes all orders equally likely.
  for (size_t i = balls.size(); i > 1; --i) std::swap(balls[i - 1], balls[Below(state, i)]);
  BallPosition position;
  position.capacity = shape.capacity;
  position.bottles.resize(static_cast<size_t>(shape.bottles));
  for (size_t i = 0; i < balls.size(); ++i) {
    position.bottles[i / static_cast<size_t>(shape.capacity)].push_back(balls[i]);
  }
  return position;
}

// Sorting the patterns removes the bottle order. Letters restart in each bottle, so links between
// bottles are lost: {1,2},{1,2} and {1,2},{2,1} share a signature though no renaming joins them.
std::string BallLevelPlan::Signature(const BallPosition& position) {
  std::vector<std::string> patterns;
  for (const auto& bottle : position.bottles) patterns.push_back(Pattern(bottle));
  std::sort(patterns.begin(), patterns.end());
  std::string text = std::to_string(position.capacity) + ":";
  for (const std::string& p : patterns) text += p + "/";
  return text;
}

bool BallLevelPlan::SameLevel(const BallPosition& a, const BallPosition& b) {
  if (a.capacity != b.capacity || a.bottles.size() != b.bottles.size()) return false;
  if (Signature(a) != Signature(b)) return false;
  std::vector<int> colors;
  for (const auto& bottle : a.bottles) colors.insert(colors.end(), bottle.begin(), bottle.end());
  std::sort(colors.begin(), colors.end());
  colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
  // Equal signatures of many colours are not told apart here: they count as the same level.
  if (colors.size() > 8) return true;
  const auto target = SortedBottles(b.bottles);
  std::vector<int> renamed(colors.size());
  // next_permutation visits all orders only when it starts from the ascending one.
  std::iota(renamed.begin(), renamed.end(), 0);
  std::vector<int> other;
  for (const auto& bottle : b.bottles) other.insert(other.end(), bottle.begin(), bottle.end());
  std::sort(other.begin(), other.end());
  other.erase(std::unique(other.begin(), other.end()), other.end());
  if (other.size() != colors.size()) return false;
  do {
    std::map<int, int> to;
    for (size_t i = 0; i < colors.size(); ++i)
      to[colors[i]] = other[static_cast<size_t>(renamed[i])];
    auto mapped = a.bottles;
    for (auto& bottle : mapped) {
      for (int& c : bottle) c = to[c];
    }
    if (SortedBottles(mapped) == target) return true;
  } while (std::next_permutation(renamed.begin(), renamed.end()));
  return false;
}
