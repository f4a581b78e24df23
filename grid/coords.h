// Coords: a board cell address, row and column, fixed at construction (standard library only).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Coords {
 public:
  constexpr Coords() = default;
  constexpr Coords(int32_t r, int32_t c) : row_(r), col_(c) {}

  constexpr int32_t row() const { return row_; }
  constexpr int32_t col() const { return col_; }

  constexpr bool Equals(Coords other) const { return row_ == other.row_ && col_ == other.col_; }
  constexpr bool IsZero() const { return row_ == 0 && col_ == 0; }
  // row "," col in decimal, e.g. "3,5".
  std::string ToString() const { return std::to_string(row_) + "," + std::to_string(col_); }

  constexpr bool operator==(const Coords&) const = default;
  // Row first, so cells sort in reading order.
  constexpr auto operator<=>(const Coords&) const = default;

 private:
  int32_t row_ = 0;
  int32_t col_ = 0;
};

template <>
struct std::hash<Coords> {
  size_t operator()(Coords c) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(c.row())) << 32) |
                                 static_cast<uint32_t>(c.col()));
  }
};
