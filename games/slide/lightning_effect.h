// LightningEffect: the crackling bolt drawn between a lightning block and a block it destroys.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Node;
}

class LightningEffect : public eng::Behaviour {
 public:
  // Distance per unit of stretch of the bolt along its length; it never shrinks below 1.4.
  static constexpr float LENGTH_UNIT = 110.f;
  static constexpr float MIN_STRETCH = 1.4f;

  // A bolt from one centre to the other in the effect layer, destroyed after `during`.
  static LightningEffect* Create(eng::Node* layer, eng::Vec2 from, eng::Vec2 to, float during);
  // The bolt's turn in degrees: the signed angle from the direction between the centres to the
  // horizontal, so the bolt lies along the line.
  static float AngleBetween(eng::Vec2 from, eng::Vec2 to);
};
