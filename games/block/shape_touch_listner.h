// ShapeTouchListner: the screen's touch area. A touch that starts while the screen accepts input
// is followed to its end: its start, every change of the finger's position, and its release go to
// the controller in canvas coordinates.
#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"

class ShapeTouchListner : public eng::Behaviour {
 public:
  // What the screen does with a touch, handed over when the area is made.
  struct Handlers {
    // Whether a touch may start now.
    std::function<bool()> canStart = {};
    std::function<void(eng::Vec2 canvas)> began = {};
    std::function<void(eng::Vec2 canvas, eng::Vec2 delta, eng::Vec2 deltaAll)> moved = {};
    std::function<void(eng::Vec2 deltaAll)> ended = {};
  };
  Handlers handlers;

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerMove(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  void Moved(eng::Vec2 at);

  bool touching_ = false;
  eng::Vec2 start_{0, 0};
  eng::Vec2 previous_{0, 0};
};
