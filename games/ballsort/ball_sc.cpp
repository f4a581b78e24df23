// A ball view.
#include "games/ballsort/ball_sc.h"

#include "engine/image.h"
#include "engine/node.h"
#include "games/ballsort/ball_vec.h"
#include "games/ballsort/rules/sort_level.h"

// Builds a ball as an image node with this behaviour attached, and turns slot numbers into
// positions through UtilsBall. Create sets the capacity and the target slot before it calls
// SnapToSlot, because the node's position is computed from both.
BallSc* BallSc::Create(eng::Node* parent, int color, int theme, int capacity, int slot) {
  auto* image = eng::Node::New<eng::Image>(parent, "Ball", UtilsBall::BallSprite(theme, color));
  image->SetSize(BALL_DIAMETER, BALL_DIAMETER);
  image->SetPreserveAspect(true);
  auto* ball = image->AddBehaviour<BallSc>();
  ball->colorType = color;
  ball->themeID = theme;
  ball->bottleCapacity = capacity;
  ball->posInBottle = slot;
  ball->TargetPosOfBottle = slot;
  ball->SnapToSlot();
  return ball;
}

eng::Image* BallSc::image() const {
  // Null when the node is not an Image.
  return dynamic_cast<eng::Image*>(node());
}

eng::Vec2 BallSc::SlotPosition(int slot) const {
  return ToVec(UtilsBall::BallSlotPos(bottleCapacity, slot));
}

eng::Vec2 BallSc::LiftedPosition() const {
  return ToVec(UtilsBall::LiftedPos(bottleCapacity));
}

void BallSc::SnapToSlot() {
  // The resting slot takes the target first, so the node is placed at the new slot and not the old
  // one.
  posInBottle = TargetPosOfBottle;
  node()->SetPosition(SlotPosition(posInBottle));
}
