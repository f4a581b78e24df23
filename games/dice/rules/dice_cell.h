// A cell of the dice board or of a dice shape: row (0 at the bottom) and column (0 at the left).
#pragma once

#include <compare>
#include <string>

struct DiceCell {
  int row = 0;
  int col = 0;

  constexpr bool operator==(const DiceCell&) const = default;
  // Row first, then column: the order in which cell lists are compared.
  constexpr auto operator<=>(const DiceCell&) const = default;
  std::string ToString() const { return std::to_string(row) + "," + std::to_string(col); }
};

// A position in board units (one cell measures 180), y growing upwards.
struct DicePoint {
  float x = 0.f;
  float y = 0.f;
  constexpr bool operator==(const DicePoint&) const = default;
};
