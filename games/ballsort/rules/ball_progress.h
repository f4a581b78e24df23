// The pure side of ball sort progress: stored pair lists, the current level, goods counts.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class BallProgress {
 public:
  // "level,value,level,value,...". A pair with a part that is not a whole number is dropped, as
  // is an odd last entry, so a damaged record loses only its damaged pairs. A level listed twice
  // keeps its last value.
  static std::map<int, int> ParsePairs(std::string_view text);
  // The same form, by increasing level, without spaces ("12,1,40,1").
  static std::string FormatPairs(const std::map<int, int>& pairs);
  // The largest level of a pair list, or 0.
  static int LargestLevel(const std::map<int, int>& pairs);

  struct MaxComplete {
    int level = 0;       // the highest level completed or skipped
    bool store = false;  // the value came from the older record and must be written back
  };
  // The stored maximum, or when it is 0 (or damaged: below 0) the largest level of the older
  // progress record.
  static MaxComplete ResolveMaxComplete(int storedMax, std::string_view olderRecord);

  static int CurrentLevel(int maxCompleteLevel) { return std::max(maxCompleteLevel, 0) + 1; }
  // Completing and skipping a level are the same: the maximum only grows.
  static int AfterLevelDone(int maxCompleteLevel, int level) {
    return std::max(maxCompleteLevel, level);
  }
  // The extra bottles of a level after one more is added.
  static void AddBottle(std::map<int, int>& extraBottles, int level) { ++extraBottles[level]; }
  static int ExtraBottles(const std::map<int, int>& extraBottles, int level);
  // The count left after using one item, or nothing when none is owned.
  static std::optional<int> UseGoods(int owned);
};
