// Clock, colour and number-list helpers.
#include "app/game_utils.h"

#include <charconv>

#include "engine/engine.h"

namespace {

// Accepts the text only as a whole: from_chars takes no leading space or '+', reports a value too
// large for T through ec, and leaves ptr short of end on a stray character, so "12a" gives
// nothing.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

int64_t GameUtils::CurrentTimeStampSec() {
  return eng::Engine::Get().clock().NowSeconds();
}

int64_t GameUtils::CurrentTimeStampMilliSec() {
  return eng::Engine::Get().clock().NowMilliseconds();
}

int32_t GameUtils::DayNumber(int64_t clockSeconds) {
  // Second 86399 is still day 0 and second 86400 starts day 1.
  return static_cast<int32_t>(clockSeconds / SECONDS_PER_DAY);
}

eng::Color GameUtils::Hex2RgbColor(int hexColor, float alpha) {
  // 0xFF8000 gives 1, 128 / 255 (about 0.5) and 0.
  return {static_cast<float>((hexColor >> 16) & 0xFF) / 255.f,
          static_cast<float>((hexColor >> 8) & 0xFF) / 255.f,
          static_cast<float>(hexColor & 0xFF) / 255.f, alpha};
}

std::vector<int32_t> GameUtils::ParseIntList(std::string_view text, char separator) {
  std::vector<int32_t> values;
  while (!text.empty()) {
    size_t cut = text.find(separator);
    // Without a further separator cut is npos and substr takes the rest, so "1,,x,3" gives 1 and
    // 3.
    if (auto v = ParseInt(text.substr(0, cut))) values.push_back(*v);
    // Has to precede the removal: npos + 1 wraps to 0, which would remove nothing and loop
    // forever.
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return values;
}

std::string GameUtils::JoinIntList(const std::vector<int32_t>& values, char separator) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += separator;
    text += std::to_string(values[i]);
  }
  return text;
}

std::optional<int32_t> GameUtils::ParseInt(std::string_view text) {
  return ParseWhole<int32_t>(text);
}

std::optional<int64_t> GameUtils::ParseInt64(std::string_view text) {
  return ParseWhole<int64_t>(text);
}
