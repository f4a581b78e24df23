// DialogFirstShapeSc: the tutorial's last dialog ("FirstShapeDialog"): it gives the player the
// first quest shape, which flies from the dialog into the tray's left slot when collected.
#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"

class Shape1010Sc;

namespace eng {
class Node;
class ParticleEffect;
}  // namespace eng

class DialogFirstShapeSc : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "FirstShapeDialog";
  static constexpr eng::Vec2 REST{0.f, 50.f};
  static constexpr eng::Vec2 SHAPE_AT{0.f, 10.f};
  // The shape's size in the dialog, against the tray's.
  static constexpr float SHAPE_SCALE = 1.6f;

  // The player collected the shape; it is handed over to go into the tray.
  std::function<void(Shape1010Sc* shape)> onCollected;
  eng::Node* dialogTransform = nullptr;
  eng::Node* shapeHolder = nullptr;
  eng::ParticleEffect* stars = nullptr;
  Shape1010Sc* shape = nullptr;

  // Builds the dialog as the last child of dialogLayer; its entrance starts at once.
  static DialogFirstShapeSc* Create(eng::Node* dialogLayer);

  // The shape, without its hammer, over the stars.
  void OnShow(int shapeId, int color);
  // Gives the shape to the screen's tray and closes.
  void OnClickCollect();

 private:
  bool collected_ = false;
};
