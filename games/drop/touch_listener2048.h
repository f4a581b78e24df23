// TouchListener2048: the touch area over the board. A touch picks the column under the finger as it
// goes down and as it moves, and drops the block in that column when it is released.
#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"

class TouchListener2048 : public eng::Behaviour {
 public:
  // The finger is over a column (on the touch and whenever it moves).
  std::function<void(int col)> onColumnTouched;
  // The finger left the screen over a column.
  std::function<void(int col)> onReleased;

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerMove(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  // The column under a canvas point, through the area's own space (the board's x axis).
  int ColumnAt(eng::Vec2 canvas) const;

  bool touching_ = false;
  eng::Vec2 previous_{0, 0};
};
