// Merge statistics: stored text, best numbers and the collection's range.
#include "games/drop/rules/number_stats2048.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Turns merge counts into flat comma-separated text and back, and reads the highest powers from
// the end of the map. The map's ascending order does the sorting: counts of 4 for power 1 and 2
// for power 3 are written as 1,4,3,2.
std::optional<int> ParseWhole(std::string_view piece) {
  int value = 0;
  const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The end check refuses trailing characters such as 12a, and ec reports text without a number or
  // one too large for an int.
  if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string NumberStatsCodec2048::ToText(const NumberStats2048& stats) {
  std::string text;
  for (const auto& [power, count] : stats) {
    if (!text.empty()) text += ',';
    text += std::to_string(power) + ',' + std::to_string(count);
  }
  return text;
}

NumberStats2048 NumberStatsCodec2048::FromText(const std::string& text) {
  std::vector<std::string_view> pieces;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // An empty piece between two commas is kept, so the pairs after it stay aligned.
    pieces.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  NumberStats2048 stats;
  for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
    const std::optional<int> power = ParseWhole(pieces[i]);
    const std::optional<int> count = ParseWhole(pieces[i + 1]);
    if (!power || !count || *power < 1 || *power > 63 || *count < 0) continue;
    stats.emplace(*power, *count);
  }
  return stats;
}

std::vector<std::pair<int, int>> NumberStats2048Utils::GetBestNumbers(const NumberStats2048& stats,
                                                                      int count) {
  std::vector<std::pair<int, int>> best;
  for (auto it = stats.rbegin(); it != stats.rend() && static_cast<int>(best.size()) < count; ++it)
    best.push_back(*it);
  return best;
}

int NumberStats2048Utils::GetCollectionTopPower(const NumberStats2048& allStats) {
  if (allStats.empty()) return 11;
  // A highest power of 9 still gives 11, while 10 gives 12.
  return std::max(allStats.rbegin()->first + 2, 11);
}
