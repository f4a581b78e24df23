// Grid: a fixed board of values addressed by Coords, row by row (standard library only).
#pragma once

#include <array>
#include <cstddef>

#include "grid/coords.h"

template <typename T, int Rows, int Cols>
class Grid {
 public:
  static constexpr int ROWS = Rows;
  static constexpr int COLS = Cols;

  explicit constexpr Grid(const T& fill = T{}) { cells_.fill(fill); }

  static constexpr bool Contains(Coords c) {
    return c.row() >= 0 && c.row() < Rows && c.col() >= 0 && c.col() < Cols;
  }
  // The cell's value; the cell must lie on the board.
  constexpr T& operator[](Coords c) { return cells_[Index(c)]; }
  constexpr const T& operator[](Coords c) const { return cells_[Index(c)]; }

 private:
  static constexpr size_t Index(Coords c) { return static_cast<size_t>(c.row() * Cols + c.col()); }

  std::array<T, static_cast<size_t>(Rows* Cols)> cells_{};
};
