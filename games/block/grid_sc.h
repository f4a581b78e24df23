// GridSc: one of the board's 100 background cells, with the picture that previews where a dragged
// shape would land.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class GridSc : public eng::Behaviour {
 public:
  static constexpr float MATCH_ALPHA = 0.5f;
  static constexpr float TARGET_LOW_ALPHA = 0.55f;
  static constexpr float TARGET_BREATH = 0.6f;

  int Row = -1;
  int Col = -1;
  eng::Image* matchImage = nullptr;

  // The cell (row, col) under parent, named like a board block ("3_7"), at its cell centre.
  static GridSc* Create(eng::Node* parent, int row, int col);

  // The block picture of that colour at half opacity.
  void ShowMatch(int colorType);
  // The tutorial's target: the shape's own colour at full strength, breathing, so it reads as the
  // same colour (a see-through block on the dark board reads as a darker, new one).
  void ShowTarget(int colorType);
  void HideMatch();
  bool IsShowingMatch() const;
};
