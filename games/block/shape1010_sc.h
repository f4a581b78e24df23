// Shape1010Sc: a shape resting in the tray (or shown in a dialog): its blocks at the tray's 60 %
// size, the turn badge of a rotatable shape, the hammer button of a shape that fits nowhere, and
// the moves of picking it up, dragging, sending it back and turning it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "games/block/rules/shape1010_utils.h"

class Block1010Sc;

namespace eng {
class Image;
class Node;
class ParticleEffect;
}  // namespace eng

namespace ui {
class KitButton;
}

class Shape1010Sc : public eng::Behaviour {
 public:
  static constexpr float DEFAULT_SCALE = Utils1010::DEFAULT_SCALE;
  static constexpr float SELECTED_SCALE = Utils1010::SELECTED_SCALE;
  static constexpr float SCALE_DURING = Utils1010::SCALE_DURING;
  static constexpr int SELECT_TWEEN_ID = 1;
  static constexpr int UNSELECT_TWEEN_ID = 2;
  // A tap turns a rotatable shape in this long.
  static constexpr float ROTATE_TIME = 0.15f;
  // The turn badge turns by this many degrees every second.
  static constexpr float ROTATE_ICON_SPEED = -60.f;
  static constexpr float KNOCK_EFFECT_TIME = 2.f;

  eng::Node* blockLayer = nullptr;
  eng::Node* rotateIcon = nullptr;
  ui::KitButton* hammer = nullptr;
  eng::ParticleEffect* knockEffect = nullptr;
  Shape1010Info shapeInfo;
  int ShapePositionIndex = 0;
  int ShapeColor = 0;
  bool IsSelected = false;
  bool isEnabled = true;
  float middleRow = 0.f;
  float middleCol = 0.f;
  bool isRotating = false;

  // A shape view named name under parent, empty until InitShapeInfo; its hammer button is bound
  // to "OnClickHammer" (the screen sets its onClick).
  static Shape1010Sc* Create(eng::Node* parent, std::string name);

  // Its blocks (one per cell, in drawing order: by descending row, then descending column), the
  // turn badge when it is rotatable, the hammer hidden.
  void InitShapeInfo(int sid, int color, int posIndex);
  // The blocks in drawing order; the first is the drag anchor.
  const std::vector<Block1010Sc*>& blocks() const { return blocks_; }

  // Picked up: the blocks spread to the board's pitch at SELECTED_SCALE and the shape rises so
  // its centre is SELECT_LIFT above the touch point (tray space), both in SCALE_DURING.
  void OnSelectShape(eng::Vec2 touchLocalPos);
  // Dragged by the finger's movement in tray space.
  void MoveBy(eng::Vec2 delta);
  // Where the shape's centre is once its lift has finished (tray space).
  eng::Vec2 LiftedPosition() const { return dragBase_ + lift_; }
  // Where the drag anchor's centre is once the lift has finished (tray space).
  eng::Vec2 AnchorPosition() const;
  // Back to its slot at the tray's size.
  void BackToPos();
  // The slot's place in the tray.
  eng::Vec2 SlotPosition() const;
  // The 330 by 330 square centred on the shape (tray space) that takes its touches.
  eng::Rect GetBounds() const;

  // Enabled: the covers go and the hammer hides. Disabled: the covers show, a return animation
  // ends at once, and the hammer shows when showHammer is set (the caller passes false once no
  // knock is left).
  void SetEnable(bool enable, bool showHammer);
  void ShowHammer(bool show);
  void ShowRotateIcon(bool show);
  // A quarter turn clockwise in ROTATE_TIME, then done with the id of the group's next member
  // (nothing when the catalogue has none, which is reported).
  void DoShapeRotate(std::function<void(int nextShapeId)> done);
  // The burst of a finished knock.
  void ShowKnockEffect();
  // Stops every animation of the shape and its blocks.
  void KillTweens();

 private:
  void ApplyPosition();
  void LayoutBlocks(float pitch, float scale, float duration, int tweenId);

  std::vector<Block1010Sc*> blocks_;
  eng::Vec2 dragBase_{0, 0};
  eng::Vec2 lift_{0, 0};
  float liftProgress_ = 0.f;
};
