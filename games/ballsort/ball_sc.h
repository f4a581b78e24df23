// BallSc: one ball of a bottle, drawn with its theme's sprite for its colour.
#pragma once

#include "engine/behaviour.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class BallSc : public eng::Behaviour {
 public:
  // The ball's drawn size; slots are UtilsBall::BALL_SIZE apart, so neighbours nearly touch.
  static constexpr float BALL_DIAMETER = 114.f;

  int colorType = 0;
  int themeID = 1;
  int bottleCapacity = 0;
  // The slot it rests in (0 = bottom) and the one it is flying to (equal at rest).
  int posInBottle = 0;
  int TargetPosOfBottle = 0;

  // A ball node "Ball" under parent, resting in `slot` of a bottle of `capacity`.
  static BallSc* Create(eng::Node* parent, int color, int theme, int capacity, int slot);

  eng::Image* image() const;
  // Where a slot of its bottle lies, in the bottle's space.
  eng::Vec2 SlotPosition(int slot) const;
  // The position above its bottle's mouth where a lifted ball waits.
  eng::Vec2 LiftedPosition() const;
  // Rests in its target slot at once.
  void SnapToSlot();
};
