// The board's touch area.
#include "games/drop/touch_listener2048.h"

#include "engine/input.h"
#include "engine/node.h"
#include "games/drop/rules/drop2048_utils.h"

// Turns pointer events into column reports, using the node's local x as the board's x. A press
// starts the touch, each move to a new point reports its column, and a release reports the column
// and then the drop. Moves and releases without a press are ignored.
int TouchListener2048::ColumnAt(eng::Vec2 canvas) const {
  return Drop2048Utils::GetTouchCol(node()->WorldToLocal(canvas).x);
}

void TouchListener2048::OnPointerDown(const eng::PointerEvent& e) {
  touching_ = true;
  previous_ = e.canvas;
  if (onColumnTouched) onColumnTouched(ColumnAt(e.canvas));
}

void TouchListener2048::OnPointerMove(const eng::PointerEvent& e) {
  if (!touching_ || e.canvas == previous_) return;
  previous_ = e.canvas;
  if (onColumnTouched) onColumnTouched(ColumnAt(e.canvas));
}

void TouchListener2048::OnPointerUp(const eng::PointerEvent& e) {
  if (!touching_) return;
  touching_ = false;
  const int col = ColumnAt(e.canvas);
  // Reported once more before the release, as the finger may lift at a point no move event gave.
  if (onColumnTouched) onColumnTouched(col);
  if (onReleased) onReleased(col);
}
