// Pointer and back-key input: hit testing gives a press to the topmost raycast target under the
// pointer; that node then receives the moves and the release, and a click when released over it.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace eng {

class Input {
 public:
  // Positions are canvas coordinates.
  void PointerDown(Vec2 canvas);
  void PointerMove(Vec2 canvas);
  void PointerUp(Vec2 canvas);
  void BackKey() { backDown_ = true; }

  // True during the frame after the back key went down.
  bool BackKeyDown() const { return backDown_; }
  bool pointerHeld() const { return held_; }
  Vec2 pointerPosition() const { return position_; }
  Node* captured() const;

  // Clears the per-frame flags; called at the end of every frame.
  void EndFrame() { backDown_ = false; }
  void Reset();

  // The node a press at this canvas point goes to, or nullptr.
  static Node* HitTest(std::span<Node* const> roots, Vec2 canvas);
  static Node* HitTest(std::initializer_list<Node*> roots, Vec2 canvas) {
    return HitTest(std::span<Node* const>(roots.begin(), roots.size()), canvas);
  }

 private:
  std::weak_ptr<Node> captured_;
  Vec2 position_{0, 0};
  bool held_ = false;
  bool backDown_ = false;
};

}  // namespace eng
