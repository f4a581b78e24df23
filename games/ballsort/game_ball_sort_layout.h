// The ball sort screen's node tree: the bottle area ("Board"), the top row (options, daily tasks,
// coins), the header (level and par, restart, undo, hint, add bottle), the skip button, the
// no-move hint, the level banner with par, the guide of the first levels, the level-done panel
// with moves and stars, and the shared frame of dialogs and toast.
#pragma once

#include "engine/math.h"

namespace eng {
class Node;
}

class GameBallSortLayout {
 public:
  // The bottle area keeps clear of the top rows and of the no-move label above the advert strip.
  static constexpr float BOARD_TOP_MARGIN = 345.f;
  static constexpr float BOARD_BOTTOM_MARGIN = 290.f;
  static constexpr float BOARD_SIDE_MARGIN = 40.f;
  // Small levels may grow a little into free room, never more.
  static constexpr float BOARD_MAX_FIT = 1.15f;
  // The band of the level-done panel the finished bottles gather in: under its stars, above the
  // moves and the reward.
  static constexpr float DONE_BAND_TOP = 390.f;
  static constexpr float DONE_BAND_BOTTOM = -140.f;
  // The row of play buttons, below the top edge; the no-move hand moves relative to it.
  static constexpr float BUTTON_ROW_Y = -265.f;
  static constexpr float TOP_ROW_Y = -100.f;
  static constexpr float ADD_BOTTLE_X = 418.f;
  static constexpr float HINT_X = 250.f;

  // How the bottle area ("Board", scaled by its BottleLayout) is fitted into the free part of the
  // canvas: the scale and height of "BoardFit", the node that holds it. Bottles stand where
  // UtilsBall::GetBottlePos puts them in Board's space; the fit only shrinks a level too tall
  // for the screen, or lets a small one use some of the free room.
  struct BoardFrame {
    float scale = 1.f;
    float y = 0.f;
  };
  static BoardFrame FrameFor(int bottleCount, int capacity, eng::Vec2 canvas);
  // The same for the finished bottles under the level-done panel: `count` bottles arranged by
  // their BottleLayout, Board scaled by `boardScale`, raised by `raise` (Board units), centred in
  // the done band and shrunk only when they would not fit in it.
  static BoardFrame DoneFrameFor(int count, int capacity, float boardScale, float raise);

  // Builds everything under root; the controller finds the parts by name.
  static void Build(eng::Node& root);
};
