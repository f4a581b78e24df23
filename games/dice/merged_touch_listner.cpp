// The dice touch area's following of one touch.
#include "games/dice/merged_touch_listner.h"

// Follows one touch from press to release and passes it on as positions and differences. The press
// asks canOperate once; if that refuses or is unset, the moves and the release of the touch are
// dropped.
void MergedTouchListner::OnPointerDown(const eng::PointerEvent& e) {
  if (!handlers_.canOperate || !handlers_.canOperate()) {
    isTouchBegin_ = false;
    touchStartPos_ = prevTouchPos_ = {0, 0};
    return;
  }
  isTouchBegin_ = true;
  touchStartPos_ = prevTouchPos_ = e.canvas;
  handlers_.touchBegan(e.canvas);
}

void MergedTouchListner::OnPointerMove(const eng::PointerEvent& e) {
  if (isTouchBegin_ && !(e.canvas == prevTouchPos_)) Moved(e.canvas);
}

void MergedTouchListner::OnPointerUp(const eng::PointerEvent& e) {
  if (!isTouchBegin_) return;
  // Taken before Moved, which sets prevTouchPos_ to the release point and would make this zero.
  const eng::Vec2 delta = e.canvas - prevTouchPos_;
  if (!(e.canvas == prevTouchPos_)) Moved(e.canvas);
  isTouchBegin_ = false;
  handlers_.touchEnded(delta);
}

void MergedTouchListner::Moved(eng::Vec2 at) {
  const eng::Vec2 delta = at - prevTouchPos_;
  prevTouchPos_ = at;
  handlers_.touchMoved(at, delta, at - touchStartPos_);
}
