// The scripted first game of drop numbers: its starting board and its three drops.
#pragma once

#include <array>

struct Guide2048 {
  struct Cell {
    int row, col, power;
  };
  struct Drop {
    int col, power;
  };
  // A 2 in row 0, column 1 and a 4 in row 0, column 4.
  static constexpr std::array<Cell, 2> START_BOARD = {{{0, 1, 1}, {0, 4, 2}}};
  // A 2 into column 2 (a pair makes 4), a 4 into column 3 (three 4s make 16), a 16 into column 2
  // (a pair makes 32).
  static constexpr std::array<Drop, 3> DROPS = {{{2, 1}, {3, 2}, {2, 4}}};
  // The hand points at this row of the guided column.
  static constexpr int HAND_ROW = 3;
};
