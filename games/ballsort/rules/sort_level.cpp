// Level string parsing, checking and writing, and the bottle-area geometry.
#include "games/ballsort/rules/sort_level.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "games/ballsort/rules/bottle_layout.h"

namespace {

// Returns a view into the caller's text, so it lives only as long as that text. The casts matter
// because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// The whole token must be a number once surrounding spaces are gone: " -1 " gives -1, while "12x",
// an empty token or a value too large for int gives nothing.
std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one. Callers can
// therefore rely on at least one element.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t cut = text.find(separator);
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return parts;
}

// A cell is an integer taken as it is, or a colour letter (its upper-case code minus 64).
// Nothing for an empty token.
std::optional<int> ParseCell(std::string_view token) {
  token = Trim(token);
  // Numbers go first so that "-1" is read as an empty cell and not as the character '-'. Otherwise
  // only the first character counts: 'c' becomes 'C', 67 - 64 = 3. The colour range is left to
  // Check.
  if (auto number = ParseInt(token)) return number;
  if (token.empty()) return std::nullopt;
  return std::toupper(static_cast<unsigned char>(token.front())) - 64;
}

}  // namespace

std::vector<int> UtilsBall::ParseLevel(std::string_view levelStr) {
  std::vector<int> values;
  if (Trim(levelStr).empty()) return values;
  for (std::string_view part : Split(levelStr, ',')) {
    if (auto v = ParseInt(part)) values.push_back(*v);
  }
  return values;
}

// Row 0 is the upper one, and each row is centred on x = 0. With 7 bottles of capacity 4 the grid
// is 2 by 4; index 5 is row 1, column 1 of a row of three, so x = 180 * (1 - 1) = 0 and y = -0.5 *
// 680 = -340.
BallVec2 UtilsBall::GetBottlePos(int capacity, int index, int bottleCount) {
  BottleLayout layout(bottleCount, capacity);
  const int row = index / layout.col;
  const int column = index % layout.col;
  int inRow = layout.col;
  if (layout.row == 2 && row == layout.row - 1) {
    // The last row may be short and is centred by its own count. A remainder of 0 means it is
    // full: 8 bottles in 4 columns leave 4, not 0.
    inRow = bottleCount % layout.col;
    if (inRow == 0) inRow = layout.col;
  }
  const float x = (BOTTLE_WIDTH + 20) * (static_cast<float>(column) - (inRow - 1) * 0.5f);
  const float y = ((layout.row - 1) * 0.5f - static_cast<float>(row)) *
                  static_cast<float>(BALL_SIZE * capacity + 200);
  return {x, y};
}

BallVec2 UtilsBall::BallSlotPos(int capacity, int slot) {
  return {0, (static_cast<float>(slot) - (capacity - 1) * 0.5f) * BALL_SIZE};
}

// One and a half balls above the centre of the top slot: for capacity 4 that slot is at 180 and
// the lifted ball at 360.
BallVec2 UtilsBall::LiftedPos(int capacity) {
  return {0, (capacity * 0.5f + 1) * BALL_SIZE};
}

// Sizes are given for capacity 4. Each further ball adds its full 120 to the heights but only 60
// to the cap positions, as a centred bottle grows half upwards and half downwards.
BottleArt UtilsBall::ArtFor(int capacity) {
  const float d = static_cast<float>(capacity - 4);
  return {{150, 540 + 120 * d}, {160, 580 + 120 * d}, {0, 260 + 60 * d}, {1, 267 + 60 * d}};
}

std::string UtilsBall::BallSprite(int theme, int color) {
  return "Images/ball/theme/" + std::to_string(theme) + "/" + std::to_string(color);
}

int UtilsBall::ThemeOf(int level) {
  // The remainder is negative for levels below 1, hence the correction: level 0 gives -1, then 4,
  // then theme 5.
  const int r = (level - 1) % THEME_COUNT;
  return (r < 0 ? r + THEME_COUNT : r) + 1;
}

SortLevelInfo::SortLevelInfo(int levelNumber, std::string_view levelStr)
    : level(levelNumber), theme(UtilsBall::ThemeOf(levelNumber)) {
  // Without a ';' the whole text counts as header, and the level gets only empty bottles. The
  // header's first field is not read; the level number comes from the argument.
  const size_t cut = levelStr.find(';');
  const std::vector<std::string_view> header = Split(levelStr.substr(0, cut), ',');
  std::optional<int> cap = header.size() > 1 ? ParseInt(header[1]) : std::nullopt;
  std::optional<int> bottles = header.size() > 2 ? ParseInt(header[2]) : std::nullopt;
  if (!cap || !bottles) {
    problem = "the level string has no capacity and bottle count";
    return;
  }
  capacity = *cap;
  bottleCount = *bottles;
  // This has to come before the cells are handled: it rules out a zero divisor below and keeps the
  // cell count at 128 or less.
  if (capacity < 1 || capacity > UtilsBall::MAX_CAPACITY || bottleCount < 1 ||
      bottleCount > UtilsBall::MAX_BOTTLES) {
    problem = "capacity " + std::to_string(capacity) + " or bottle count " +
              std::to_string(bottleCount) + " is out of range";
    capacity = std::clamp(capacity, 0, UtilsBall::MAX_CAPACITY);
    bottleCount = std::clamp(bottleCount, 0, UtilsBall::MAX_BOTTLES);
    colorInfo.clear();
    FillEmpty();
    return;
  }
  // Splitting blank text would yield one empty token and be reported as an empty cell, so a level
  // with no cells skips the loop.
  if (cut != std::string_view::npos && !Trim(levelStr.substr(cut + 1)).empty()) {
    for (std::string_view token : Split(levelStr.substr(cut + 1), ',')) {
      std::optional<int> cell = ParseCell(token);
      if (!cell) {
        problem = "the level string has an empty cell";
        // The placeholder keeps the cells after it in their own slots.
        cell = -1;
      }
      colorInfo.push_back(*cell);
    }
  }
  const int listed = static_cast<int>(colorInfo.size());
  // Must run before FillEmpty, while the size still tells how many cells were written. With 6
  // bottles of capacity 4, 16 cells leave 2 bottles free and 20 leave 1, which makes it a
  // challenge.
  challengeMode = bottleCount - listed / capacity < 2;
  if (listed > capacity * bottleCount) {
    problem = "the level string lists " + std::to_string(listed) + " cells for " +
              std::to_string(capacity * bottleCount);
    colorInfo.resize(static_cast<size_t>(capacity * bottleCount));
  }
  FillEmpty();
  // An earlier note is kept rather than replaced by what Check finds.
  if (problem.empty()) problem = Check();
}

void SortLevelInfo::FillEmpty() {
  const size_t cells = static_cast<size_t>(std::max(0, capacity * bottleCount));
  if (colorInfo.size() < cells) colorInfo.resize(cells, -1);
}

// New cells go at the end, so existing balls keep their indices. No limit is applied here, and
// challengeMode keeps its parsed value.
void SortLevelInfo::AddEmptyBottles(int count) {
  if (count <= 0) return;
  bottleCount += count;
  FillEmpty();
}

std::vector<int> SortLevelInfo::Bottle(int index) const {
  std::vector<int> balls;
  if (index < 0 || index >= bottleCount) return balls;
  for (int slot = 0; slot < capacity; ++slot) {
    // With capacity 4, bottle 2 covers cells 8 to 11.
    const size_t at = static_cast<size_t>(index * capacity + slot);
    if (at < colorInfo.size() && colorInfo[at] != -1) balls.push_back(colorInfo[at]);
  }
  return balls;
}

std::string SortLevelInfo::Check() const {
  if (capacity < 1 || capacity > UtilsBall::MAX_CAPACITY) return "capacity is out of range";
  if (bottleCount < 1 || bottleCount > UtilsBall::MAX_BOTTLES)
    return "bottle count is out of range";
  // The loops below index colorInfo without further tests and depend on this size.
  if (colorInfo.size() != static_cast<size_t>(capacity * bottleCount)) {
    return "the cells do not fill the bottles";
  }
  std::map<int, int> counts;
  for (int b = 0; b < bottleCount; ++b) {
    // Slots run bottom up, so a ball found after an empty cell would be floating.
    bool emptySeen = false;
    for (int slot = 0; slot < capacity; ++slot) {
      const int cell = colorInfo[static_cast<size_t>(b * capacity + slot)];
      if (cell == -1) {
        emptySeen = true;
        continue;
      }
      if (cell < 1 || cell > UtilsBall::MAX_COLOR) {
        return "bottle " + std::to_string(b) + " holds an unknown colour " + std::to_string(cell);
      }
      if (emptySeen) return "bottle " + std::to_string(b) + " has a ball above an empty cell";
      ++counts[cell];
    }
  }
  for (auto [color, count] : counts) {
    // Each colour present must fill exactly one bottle; a board without balls passes.
    if (count != capacity) {
      return "colour " + std::to_string(color) + " occurs " + std::to_string(count) +
             " times, not " + std::to_string(capacity);
    }
  }
  return {};
}

std::string FormatLevelString(int level, int capacity,
                              const std::vector<std::vector<int>>& bottles) {
  std::string text = std::to_string(level) + "," + std::to_string(capacity) + "," +
                     std::to_string(bottles.size()) + ";";
  // Trailing empty bottles can be left out because the header keeps the full count and parsing
  // pads the rest. Empty bottles further down are written as -1 cells, or later ones would shift:
  // level 3 with capacity 2 and bottles {1,2}, {}, {2,1}, {} gives "3,2,4;a,b,-1,-1,b,a".
  size_t listed = bottles.size();
  while (listed > 0 && bottles[listed - 1].empty()) --listed;
  bool first = true;
  for (size_t b = 0; b < listed; ++b) {
    for (int slot = 0; slot < capacity; ++slot) {
      if (!first) text += ',';
      first = false;
      if (slot < static_cast<int>(bottles[b].size())) {
        text += static_cast<char>('a' + bottles[b][static_cast<size_t>(slot)] - 1);
      } else {
        text += "-1";
      }
    }
  }
  return text;
}
