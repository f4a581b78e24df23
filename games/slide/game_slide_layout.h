// The sliding puzzle screen's node tree: the board ("Board", in board units) with its layers, the
// ribbon, the hint frame, the preview strip and the tutorial panel; the top row (options, daily
// tasks, coins) and the score header; and the shared frame of dialogs and toast.
#pragma once

namespace eng {
class Node;
}

class GameSlideLayout {
 public:
  // The board's centre below the canvas centre, and its scale on the 1080-unit-wide canvas.
  static constexpr float BOARD_Y = -70.f;
  static constexpr float BOARD_SCALE = 1.1f;
  // The preview strip's distance below the board's bottom edge.
  static constexpr float STRIP_GAP = 34.f;
  // The hint and tutorial frame stands this far above a block's position.
  static constexpr float FRAME_RAISE = 5.f;
  static constexpr float FRAME_HEIGHT = 105.f;

  // Builds everything under root; the controller finds the parts by name.
  static void Build(eng::Node& root);
};
