// The dice merge screen's node tree: the header with the level display and scores, the 5 by 5
// board with its layers, the tray with the refresh button, the buttons, the explosion warnings,
// the tutorial's panel and hand, and the shared frame of dialogs and toast.
#pragma once

#include "engine/math.h"

namespace eng {
class Node;
}

class GameMergedLayout {
 public:
  // Board and tray share one scale, so board units mean the same in both.
  static constexpr float BOARD_SCALE = 0.92f;
  // The board's centre above the canvas centre.
  static constexpr float BOARD_Y = 70.f;
  // The tray's centre above the canvas's bottom edge (the banner strip below it stays free).
  static constexpr float TRAY_Y = 420.f;
  // The side of the board's plate in board units.
  static constexpr float BOARD_FRAME = 950.f;
  // The refresh button beside the tray.
  static constexpr float REFRESH_X = 380.f;

  // Builds everything under root; the controller finds the parts by name.
  static void Build(eng::Node& root);
};
