// Shared helpers: the UTC clock in clock seconds, day numbers, colours and stored number lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

class GameUtils {
 public:
  static constexpr int64_t SECONDS_PER_DAY = 86400;

  // Whole seconds of UTC time since 0001-01-01 00:00:00.
  static int64_t CurrentTimeStampSec();
  // The same instant in milliseconds.
  static int64_t CurrentTimeStampMilliSec();
  // Whole days since 0001-01-01: days change at midnight UTC.
  static int32_t DayNumber(int64_t clockSeconds);

  // 0xRRGGBB with the given alpha.
  static eng::Color Hex2RgbColor(int hexColor, float alpha);

  // A stored list of decimal integers joined by `separator`. The empty string is the empty list;
  // an entry that is not a whole decimal number is skipped.
  static std::vector<int32_t> ParseIntList(std::string_view text, char separator = ',');
  static std::string JoinIntList(const std::vector<int32_t>& values, char separator = ',');
  // A whole decimal number (optional leading '-'), or nothing.
  static std::optional<int32_t> ParseInt(std::string_view text);
  static std::optional<int64_t> ParseInt64(std::string_view text);
};
