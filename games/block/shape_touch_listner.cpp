// The touch area's following of one touch.
#include "games/block/shape_touch_listner.h"

#include "games/block/game1010_controller.h"

void ShapeTouchListner::OnPointerDown(const eng::PointerEvent& e) {
  if (!gameController || !gameController->CanOperate()) return;
  touching_ = true;
  start_ = previous_ = e.canvas;
  gameController->OnTouchBegan(e.canvas);
}

void ShapeTouchListner::OnPointerMove(const eng::PointerEvent& e) {
  if (touching_ && !(e.canvas == previous_)) Moved(e.canvas);
}

void ShapeTouchListner::OnPointerUp(const eng::PointerEvent& e) {
  if (!touching_) return;
  if (!(e.canvas == previous_)) Moved(e.canvas);
  touching_ = false;
  gameController->OnTouchEnded(e.canvas - start_);
}

void ShapeTouchListner::Moved(eng::Vec2 at) {
  const eng::Vec2 delta = at - previous_;
  previous_ = at;
  gameController->OnTouchMoved(at, delta, at - start_);
}
