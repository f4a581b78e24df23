// Merge statistics of drop numbers (power -> how many merges made it): the stored text form, the
// best numbers of a game and the range of the collection.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

using NumberStats2048 = std::map<int, int>;

class NumberStatsCodec2048 {
 public:
  // Pairs power, count joined by ","; the empty map is the empty text.
  static std::string ToText(const NumberStats2048& stats);
  // Reads pairs in order and keeps the good ones: a pair with a piece that is not a whole number,
  // a power outside 1..63 or a negative count is skipped, a power seen before keeps its first
  // count, and an unpaired last piece is ignored.
  static NumberStats2048 FromText(const std::string& text);
};

class NumberStats2048Utils {
 public:
  // The highest powers made, highest first, at most `count`, each with its merge count.
  static std::vector<std::pair<int, int>> GetBestNumbers(const NumberStats2048& stats,
                                                         int count = 3);
  // The collection lists powers from this one down to 2: 11, or two above the highest made.
  static int GetCollectionTopPower(const NumberStats2048& allStats);
  // Lines of two items the collection needs for powers top..2.
  static int GetCollectionLines(int topPower) { return topPower / 2; }
};
