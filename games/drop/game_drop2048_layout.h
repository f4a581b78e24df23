// The drop numbers screen's node tree: the top row, the score row with the best score, the speed
// bar and the next-number preview, the board with its layers, the tutorial hand and
// the tap-to-play panel.
#pragma once

namespace eng {
class Node;
}

class GameDrop2048Layout {
 public:
  // Rows below the top edge of the canvas.
  static constexpr float TOP_ROW_Y = -100.f;
  static constexpr float SCORE_ROW_Y = -250.f;
  static constexpr float SPEED_ROW_Y = -350.f;
  // The board's centre on the canvas.
  static constexpr float BOARD_Y = -160.f;
  // Where new blocks appear, in board units: half a cell above the top row.
  static constexpr float SPAWN_Y = 651.f;
  // The red warning line: the lower edge of the top row.
  static constexpr float RED_LINE_Y = 372.f;
  // The preview's frame and block.
  static constexpr float NEXT_FRAME = 120.f;
  static constexpr float NEXT_FRAME_Y = 20.f;
  static constexpr float NEXT_BELOW_Y = -82.f;
  static constexpr float NEXT_BLOCK_SCALE = 0.6f;

  static void Build(eng::Node& root);
};
