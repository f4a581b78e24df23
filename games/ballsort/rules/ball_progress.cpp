// Stored progress records of the ball sort, parsed defensively.
#include "games/ballsort/rules/ball_progress.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// Reads and writes level-value pairs as comma-separated text and answers small questions about
// progress from them. Number parsing reports failure as an empty optional, which ParsePairs uses
// to drop damaged pairs. ResolveMaxComplete falls back on such a record when the stored maximum is
// not positive.
std::optional<int> ParseWhole(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Overflow sets ec, and "12x" stops before the end, so both are refused.
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::map<int, int> BallProgress::ParsePairs(std::string_view text) {
  std::vector<std::optional<int>> entries;
  while (!text.empty()) {
    const size_t cut = text.find(',');
    // A bad entry still takes its place, so pairing does not shift: "12,x,40,1" yields just 40
    // with 1.
    entries.push_back(ParseWhole(text.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  std::map<int, int> pairs;
  for (size_t i = 0; i + 1 < entries.size(); i += 2) {
    if (entries[i] && entries[i + 1]) pairs[*entries[i]] = *entries[i + 1];
  }
  return pairs;
}

std::string BallProgress::FormatPairs(const std::map<int, int>& pairs) {
  std::string text;
  for (auto [level, value] : pairs) {
    if (!text.empty()) text += ',';
    text += std::to_string(level) + "," + std::to_string(value);
  }
  return text;
}

int BallProgress::LargestLevel(const std::map<int, int>& pairs) {
  return pairs.empty() ? 0 : std::max(0, pairs.rbegin()->first);
}

BallProgress::MaxComplete BallProgress::ResolveMaxComplete(int storedMax,
                                                           std::string_view olderRecord) {
  if (storedMax > 0) return {storedMax, false};
  const int older = LargestLevel(ParsePairs(olderRecord));
  // From 0, an older record reaching 40 gives {40, true}; an empty one gives {0, false}.
  return {older, older != storedMax};
}

int BallProgress::ExtraBottles(const std::map<int, int>& extraBottles, int level) {
  auto it = extraBottles.find(level);
  return it == extraBottles.end() ? 0 : std::max(0, it->second);
}

std::optional<int> BallProgress::UseGoods(int owned) {
  if (owned <= 0) return std::nullopt;
  return owned - 1;
}
