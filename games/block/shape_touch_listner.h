// ShapeTouchListner: the screen's touch area. A touch that starts while the screen accepts input
// is followed to its end: its start, every change of the finger's position, and its release go to
// the controller in canvas coordinates.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

class Game1010Controller;

class ShapeTouchListner : public eng::Behaviour {
 public:
  Game1010Controller* gameController = nullptr;

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerMove(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

 private:
  void Moved(eng::Vec2 at);

  bool touching_ = false;
  eng::Vec2 start_{0, 0};
  eng::Vec2 previous_{0, 0};
};
