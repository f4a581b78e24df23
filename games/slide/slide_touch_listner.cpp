// The touch area's following of one touch.
#include "games/slide/slide_touch_listner.h"

#include <cmath>

// Follows one touch through down, move and up. touching_ is set only when canStart agrees, and
// moves and releases are ignored while it is false, so a refused touch stays silent to its end.
void SlideTouchListner::OnPointerDown(const eng::PointerEvent& e) {
  if (!events.canStart || !events.canStart()) return;
  touching_ = true;
  start_ = previous_ = e.canvas;
  distance_ = 0.f;
  if (events.began) events.began(e.canvas);
}

void SlideTouchListner::OnPointerMove(const eng::PointerEvent& e) {
  if (!touching_ || e.canvas == previous_) return;
  const eng::Vec2 step = e.canvas - previous_;
  previous_ = e.canvas;
  const eng::Vec2 total = e.canvas - start_;
  // Straight-line distance from the start, not path length: 30 units out and back gives 0.
  distance_ = std::hypot(total.x, total.y);
  if (events.moved) events.moved(e.canvas, step, total);
}

void SlideTouchListner::OnPointerUp(const eng::PointerEvent& e) {
  if (!touching_) return;
  // Handles a last change of position first, so distance_ is current when ended runs.
  OnPointerMove(e);
  touching_ = false;
  if (events.ended) events.ended(e.canvas - previous_, distance_);
}
