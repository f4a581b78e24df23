// QuestListScroll: the quest list's viewport. It clips the list, drags it up and down with the
// finger, and scrolls it to a vertical position (1 the top of the list, 0 its bottom).
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Node;
}

class QuestListScroll : public eng::Behaviour {
 public:
  // The list, a child of the viewport, and its full height.
  eng::Node* content = nullptr;
  float listHeight = 0.f;

  // The viewport's node is the one this behaviour lives on (a clipping raycast target).
  float ViewportHeight() const;
  float verticalNormalizedPosition() const { return position_; }
  void SetVerticalNormalizedPosition(float v);
  // Glides there in duration (linear time, out-quad).
  void ScrollTo(float v, float duration);

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerMove(const eng::PointerEvent& e) override;

 private:
  float Scrollable() const;

  float position_ = 1.f;
  float lastY_ = 0.f;
};
