// SlideTouchListner: the touch area over the board. A touch that starts while the screen accepts
// input is followed to its end: its start, every change of the finger's position with the
// movement since the last and since the start, and its release with the distance moved.
#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"

class SlideTouchListner : public eng::Behaviour {
 public:
  struct Events {
    // Whether a touch may start now.
    std::function<bool()> canStart;
    std::function<void(eng::Vec2 position)> began;
    std::function<void(eng::Vec2 position, eng::Vec2 step, eng::Vec2 total)> moved;
    std::function<void(eng::Vec2 step, float distance)> ended;
  };
  Events events;

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerMove(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  bool touching_ = false;
  eng::Vec2 start_{0, 0};
  eng::Vec2 previous_{0, 0};
  float distance_ = 0.f;
};
