// TargetFrameSc: the glowing outline that marks where a block should go (the hint's destination
// and the tutorial's target): four rounded bars around a pale fill, pulsing gently.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class TargetFrameSc : public eng::Behaviour {
 public:
  static constexpr float LINE = 8.f;

  // The frame under parent, named name; its origin is its left edge at mid-height.
  static TargetFrameSc* Create(eng::Node* parent, const char* name);
  // Outlines the rectangle whose left edge is at x, centred on y.
  void Frame(float x, float y, eng::Vec2 size);

 private:
  eng::Image* fill_ = nullptr;
  eng::Image* bars_[4] = {};
};
