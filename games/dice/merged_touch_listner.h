// MergedTouchListner: the dice screen's touch area. A touch that starts while the screen accepts
// input is followed to its end: its start, every change of the finger's position and its release
// are reported in canvas coordinates to the handlers the screen gave.
#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"

class MergedTouchListner : public eng::Behaviour {
 public:
  struct Handlers {
    std::function<bool()> canOperate;
    std::function<void(eng::Vec2 worldPos)> touchBegan;
    std::function<void(eng::Vec2 worldPos, eng::Vec2 deltaPos, eng::Vec2 deltaAll)> touchMoved;
    std::function<void(eng::Vec2 deltaPos)> touchEnded;
  };

  explicit MergedTouchListner(Handlers handlers) : handlers_(std::move(handlers)) {}

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerMove(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  void Moved(eng::Vec2 at);

  Handlers handlers_;
  bool isTouchBegin_ = false;
  eng::Vec2 touchStartPos_{0, 0};
  eng::Vec2 prevTouchPos_{0, 0};
};
