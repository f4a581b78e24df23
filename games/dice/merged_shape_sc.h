// MergedShapeSc: the shape waiting in the dice tray: its dice, the turn mark of a pair, its entry,
// and the moves of picking it up, dragging, putting it back and turning it a quarter turn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "games/dice/rules/tray_merged.h"

class MergedBlockSc;

namespace eng {
class Image;
class Node;
}  // namespace eng

class MergedShapeSc : public eng::Behaviour {
 public:
  static constexpr float DEFAULT_SCALE = 1.f;
  static constexpr float SELECTED_SCALE = 1.f;
  static constexpr float SCALE_DURING = 0.1f;
  static constexpr int SELECT_TWEEN_ID = 1;
  static constexpr int UNSELECT_TWEEN_ID = 2;
  static constexpr float ROTATE_TIME = 0.15f;
  // The turn mark turns by this much every ROTATE_ICON_PERIOD seconds.
  static constexpr float ROTATE_ICON_STEP = -60.f;
  static constexpr float ROTATE_ICON_PERIOD = 1.5f;
  // A newly dealt die flies in from this offset, one after another.
  static constexpr float ENTRY_OFFSET_X = 50.f;
  static constexpr float ENTRY_OFFSET_Y = -800.f;
  static constexpr float ENTRY_STAGGER = 0.15f;
  static constexpr float ENTRY_TIME = 0.45f;

  eng::Node* blockLayer = nullptr;
  eng::Image* rotateIcon = nullptr;
  ShapeMergedInfo shapeInfo;
  int ShapePositionIndex = 0;
  std::vector<int> numbersInShape;
  bool IsSelected = false;
  bool isEnabled = true;
  float middleRow = 0.f;
  float middleCol = 0.f;
  bool isRotating = false;

  // An empty shape view named name under parent.
  static MergedShapeSc* Create(eng::Node* parent, std::string name);

  // One die per cell (die i on cell i with number i); a new deal flies its dice in.
  void InitShapeInfo(int sid, const std::vector<int>& numbers, int posIndex, bool showAnimation);
  void InitShapeInfo(const TrayShapeMerged& shape, bool showAnimation) {
    InitShapeInfo(shape.shapeID, shape.numbers, shape.slot, showAnimation);
  }
  const ShapeMergedInfo& GetShapeInfo() const { return shapeInfo; }
  // Die i sits on cell i of the shape.
  const std::vector<MergedBlockSc*>& dice() const { return dice_; }
  // The stored form's value: slot, shape id and numbers.
  TrayShapeMerged GetTrayShape() const;
  std::string GetShapeInfoAsString() const { return GetTrayShape().ToStoredString(); }
  bool CanRotate() const { return shapeInfo.rotatable; }
  bool IsRotating() const { return isRotating; }
  bool IsEnabled() const { return isEnabled; }

  // Picked up: the shape rises so its centre is 240 above the touch (tray space) in 0.1 s.
  void OnSelectShape(eng::Vec2 touchLocalPos);
  void MoveBy(eng::Vec2 delta);
  // Where the shape's centre is once its rise has finished (tray space).
  eng::Vec2 LiftedPosition() const { return dragBase_ + lift_; }
  void BackToPos();
  // The square of side 400 centred on the shape (tray space).
  eng::Rect GetBounds() const;
  void SetEnable(bool enable);
  // A quarter turn clockwise; then done with the new shape id.
  void DoShapeRotate(std::function<void(int shapeId)> done);
  void StopAllTweens();

 private:
  void PlaceDice(float duration, int tweenId);
  void SortDiceZOrder();
  void ShowRotateIcon(bool show);
  void ApplyPosition();

  std::vector<MergedBlockSc*> dice_;
  eng::Vec2 dragBase_{0, 0};
  eng::Vec2 lift_{0, 0};
  float liftProgress_ = 0.f;
};
