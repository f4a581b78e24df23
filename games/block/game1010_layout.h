// The block puzzle screen's node tree: the board with its 100 cells, the tray, the score row and
// buttons, the combo banner, the tutorial's panel and pointer, the hammer of a knock, and the
// shared frame of dialogs and toast.
#pragma once

#include "engine/math.h"

namespace eng {
class Node;
}

class Game1010Layout {
 public:
  // Board and tray share one scale, so board units mean the same in both.
  static constexpr float BOARD_SCALE = 0.94f;
  // The board's centre above the canvas centre.
  static constexpr float BOARD_Y = 80.f;
  // The tray's centre above the canvas's bottom edge (the banner strip below it stays free).
  static constexpr float TRAY_Y = 335.f;
  // The side of the board's frame in board units.
  static constexpr float BOARD_FRAME = 1032.f;

  // Builds everything under root; the controller finds the parts by name.
  static void Build(eng::Node& root);
};
