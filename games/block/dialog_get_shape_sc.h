// DialogGetShapeSc: the popup over the quest list that shows a shape just collected: it grows in
// on a burst of light and goes by itself.
#pragma once

#include "engine/behaviour.h"

class Shape1010Sc;

namespace eng {
class Node;
}

class DialogGetShapeSc : public eng::Behaviour {
 public:
  static constexpr float START_SCALE = 0.1f;
  static constexpr float SHAPE_SCALE = 0.7f;
  static constexpr float GROW_TIME = 0.5f;
  static constexpr float LIFE_TIME = 2.5f;

  eng::Node* shapeHolder = nullptr;
  Shape1010Sc* shape = nullptr;

  // The popup under parent (over everything it already holds), taking no touches.
  static DialogGetShapeSc* Create(eng::Node* parent);

  void OnShow(int shapeId, int color);
};
