// The touch area's following of one touch.
#include "games/block/shape_touch_listner.h"

// Turns pointer events into began, moved and ended calls for one accepted touch. It keeps the
// start and the latest point, so a move can report both its step and its total.
void ShapeTouchListner::OnPointerDown(const eng::PointerEvent& e) {
  if (!handlers.canStart || !handlers.canStart()) return;
  touching_ = true;
  start_ = previous_ = e.canvas;
  if (handlers.began) handlers.began(e.canvas);
}

void ShapeTouchListner::OnPointerMove(const eng::PointerEvent& e) {
  if (touching_ && !(e.canvas == previous_)) Moved(e.canvas);
}

void ShapeTouchListner::OnPointerUp(const eng::PointerEvent& e) {
  if (!touching_) return;
  // A release away from the last point sends one more move, so the steps add up to the total
  // passed to ended.
  if (!(e.canvas == previous_)) Moved(e.canvas);
  touching_ = false;
  if (handlers.ended) handlers.ended(e.canvas - start_);
}

void ShapeTouchListner::Moved(eng::Vec2 at) {
  const eng::Vec2 delta = at - previous_;
  previous_ = at;
  if (handlers.moved) handlers.moved(at, delta, at - start_);
}
